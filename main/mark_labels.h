#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <vector>

namespace tesuro {

// The value a mark of the chart carries: its centre (in the chart's coordinates), its text and
// the side it prefers, above (a found price) or below (a break-even).
struct MarkValue {
    QPointF centre;
    QString text;
    bool above = true;
};

// A value's text where it is drawn, and the marks it names: marks with the same text, on the
// same side and close together share one text.
struct PlacedValue {
    QString text;
    QRectF rect;
    std::vector<std::size_t> marks;  // indices into the values laid out
};

// Lays the values out inside `area`: each next to its marks, on its side if there is room,
// moved away from the mark past the texts already placed and the marks, so no two texts
// overlap while `area` has room for them. `size` gives a text's size; `markRadius` is the
// marks' half size.
std::vector<PlacedValue> PlaceMarkValues(const std::vector<MarkValue>& values, const QRectF& area,
                                         const std::function<QSizeF(const QString&)>& size,
                                         qreal markRadius);

}  // namespace tesuro
