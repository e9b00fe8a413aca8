#include "main/mark_labels.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace tesuro {
namespace {

// The marks a text names, and the one it stands next to: the outermost on its side.
struct Group {
    QString text;
    bool above;
    std::vector<std::size_t> marks;
    QPointF anchor;
};

std::vector<Group> GroupsOf(const std::vector<MarkValue>& values, qreal nearby) {
    std::vector<Group> groups;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const MarkValue& value = values[i];
        const auto joins = [&](const Group& group) {
            return group.text == value.text && group.above == value.above &&
                   std::any_of(group.marks.begin(), group.marks.end(), [&](std::size_t m) {
                       return std::abs(values[m].centre.x() - value.centre.x()) <= nearby &&
                              std::abs(values[m].centre.y() - value.centre.y()) <= nearby;
                   });
        };
        const auto group = std::find_if(groups.begin(), groups.end(), joins);
        if (group == groups.end()) {
            groups.push_back({value.text, value.above, {i}, value.centre});
            continue;
        }
        group->marks.push_back(i);
        if (value.above ? value.centre.y() < group->anchor.y()
                        : value.centre.y() > group->anchor.y()) {
            group->anchor = value.centre;
        }
    }
    return groups;
}

// The rect of a text of `size` next to `anchor` on a side, `steps` lines further away and
// `shift` half widths aside, moved sideways into `area`.
QRectF NextTo(QPointF anchor, QSizeF size, bool above, int steps, int shift, qreal markRadius,
              const QRectF& area) {
    const qreal gap = markRadius + 1;
    const qreal top = above ? anchor.y() - gap - size.height() * (steps + 1)
                            : anchor.y() + gap + size.height() * steps;
    qreal left = anchor.x() - size.width() / 2 + shift * (size.width() / 2 + 1);
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width()));
    return {left, top, size.width(), size.height()};
}

}  // namespace

std::vector<PlacedValue> PlaceMarkValues(const std::vector<MarkValue>& values, const QRectF& area,
                                         const std::function<QSizeF(const QString&)>& size,
                                         qreal markRadius) {
    std::vector<QRectF> taken;
    for (const MarkValue& value : values) {
        taken.emplace_back(value.centre.x() - markRadius, value.centre.y() - markRadius,
                           2 * markRadius, 2 * markRadius);
    }
    const qreal lineHeight = size(QStringLiteral("0")).height();
    std::vector<PlacedValue> placed;
    // From left to right, each text trying the right before the left: a row of texts reads
    // in the order of its marks.
    std::vector<Group> groups = GroupsOf(values, lineHeight);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.anchor.x() < b.anchor.x(); });
    for (const Group& group : groups) {
        const QSizeF textSize = size(group.text);
        const auto free = [&](const QRectF& rect) {
            return area.contains(rect) &&
                   std::none_of(taken.begin(), taken.end(),
                                [&](const QRectF& other) { return other.intersects(rect); });
        };
        // Its own side first, then the other; on each, line by line away from the mark, and
        // on a line centred over the mark, then a little aside, until the area ends. With no
        // room anywhere it stands on its side, over whatever is there.
        const int reach = static_cast<int>(area.height() / textSize.height()) + 1;
        QRectF rect = NextTo(group.anchor, textSize, group.above, 0, 0, markRadius, area);
        bool found = false;
        for (const bool above : {group.above, !group.above}) {
            for (int steps = 0; steps < reach && !found; ++steps) {
                for (const int shift : {0, 1, 2, -1, -2}) {
                    const QRectF candidate =
                        NextTo(group.anchor, textSize, above, steps, shift, markRadius, area);
                    if (!found && free(candidate)) {
                        rect = candidate;
                        found = true;
                    }
                }
            }
        }
        if (!found) {
            rect.moveTop(std::clamp(rect.top(), area.top(),
                                    std::max(area.top(), area.bottom() - rect.height())));
        }
        taken.push_back(rect);
        placed.push_back({group.text, rect, group.marks});
    }
    return placed;
}

}  // namespace tesuro
