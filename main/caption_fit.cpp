/*
 * Widens the captions whose text overflows, finding each widget in the window by its object name:
 * each listed label takes width from the edit to its right, and each pair of check boxes grows in
 * place or is repacked from the group's left edge. Each widget's first geometry is kept in a
 * dynamic property and restored before every fit, so repeated fits do not compound. PendingFit, a
 * child of the window found again by its object name, puts off a fit until one of the watched
 * pages is shown.
 */
#include "main/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QStyleOptionButton>
#include <QVariant>
#include <algorithm>

namespace tesuro {
namespace {

// A label and the edit to its right.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"StaticText1", "Edit1"},
    {"StaticText2", "Edit2"},
    {"StaticText3", "Edit3"},
    {"StaticText8", "Edit4"},
    {"StaticText9", "Edit5"},
    {"StaticText10", "Edit6"},
    {"ConsumptionTaxLabel", "ConsumptionTax"},
};
// Check boxes side by side in one group.
constexpr std::pair<const char*, const char*> kBoxPairs[] = {
    {"CheckBox1", "CheckBox2"},
    {"CheckBox3", "CheckBox4"},
};
// FitLabel never takes an edit below this many pixels wide.
constexpr int kSmallestEdit = 40;
constexpr int kGap = 6;
// The dynamic property holding the geometry recorded at the widget's first fit.
constexpr char kLayoutGeometry[] = "tesuroLayoutGeometry";

// The widget as the layout placed it.
void BackToLayout(QWidget& widget) {
    const QVariant layout = widget.property(kLayoutGeometry);
    // The first call records the current geometry; each later call puts the widget back there.
    if (layout.isValid()) {
        widget.setGeometry(layout.toRect());
    } else {
        widget.setProperty(kLayoutGeometry, widget.geometry());
    }
}

// The width the widget needs for its one-line caption.
int NeededWidth(const QLabel& label) {
    // The text's advance, plus what the label's frame and contents margins take outside the
    // contents rect, plus its margin on both sides.
    return label.fontMetrics().horizontalAdvance(label.text()) + label.width() -
           label.contentsRect().width() + 2 * label.margin();
}
int NeededWidth(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    // The style's contents rect is the room left for the text; the rest of the box's width goes to
    // the indicator and spacing.
    const int room =
        box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).width();
    return box.fontMetrics().horizontalAdvance(box.text()) + box.width() - room;
}

void FitLabel(QLabel& label, QWidget& edit) {
    // A label 60 wide that needs 85, beside an edit 100 wide: grow is 25, the label becomes 85 and
    // the edit moves 25 right and shrinks to 75; beside an edit 50 wide, only 10 is taken.
    const int grow = std::min(NeededWidth(label) - label.width(), edit.width() - kSmallestEdit);
    if (grow <= 0) {
        return;
    }
    label.resize(label.width() + grow, label.height());
    edit.setGeometry(edit.x() + grow, edit.y(), edit.width() - grow, edit.height());
}

// Each box at least as wide as its caption; when the first then reaches the second, both move
// to the group's left edge, each as wide as its caption.
void FitBoxes(QCheckBox& first, QCheckBox& second) {
    const int firstWidth = std::max(first.width(), NeededWidth(first));
    const int secondWidth = std::max(second.width(), NeededWidth(second));
    const int right = first.parentWidget()->width() - kGap;
    // Both stay put when the grown first box ends at least half a gap before the second, and the
    // grown second ends a gap inside the group.
    if (first.x() + firstWidth + kGap / 2 <= second.x() && second.x() + secondWidth <= right) {
        first.resize(firstWidth, first.height());
        second.resize(secondWidth, second.height());
        return;
    }
    const int left = kGap;
    first.setGeometry(left, first.y(), NeededWidth(first), first.height());
    const int secondLeft = left + first.width() + kGap;
    // The second box is clipped so it ends a gap inside the group's right edge.
    second.setGeometry(secondLeft, second.y(), std::min(NeededWidth(second), right - secondLeft),
                       second.height());
}

// Fits the window's captions when one of the pages it watches shows, once per request.
class PendingFit : public QObject {
  public:
    PendingFit(QWidget& window) : QObject(&window), window_(window) {
        // The fixed object name lets FitCaptionsWhenShown find this child again rather than add a
        // second one.
        setObjectName(QLatin1String(kPendingFitName));
    }
    static constexpr char kPendingFitName[] = "tesuroPendingCaptionFit";

    void Watch(QWidget& page) {
        // Each page gets the filter once, however often it is watched.
        if (!pages_.contains(&page)) {
            pages_.append(&page);
            page.installEventFilter(this);
        }
    }
    void Request() { pending_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // One fit per Request: the first Show of any watched page clears the flag, and the event
        // still goes on to the page.
        if (pending_ && event->type() == QEvent::Show) {
            pending_ = false;
            FitCaptions(window_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
    QList<QWidget*> pages_;
    bool pending_ = false;
};

}  // namespace

void FitCaptionsWhenShown(QWidget& window, std::initializer_list<QWidget*> pages) {
    for (QWidget* page : pages) {
        // A visible page fits at once, and nothing is left pending.
        if (page->isVisible()) {
            FitCaptions(window);
            return;
        }
    }
    auto* pending = window.findChild<PendingFit*>(QLatin1String(PendingFit::kPendingFitName),
                                                  Qt::FindDirectChildrenOnly);
    if (pending == nullptr) {
        pending = new PendingFit(window);
    }
    for (QWidget* page : pages) {
        pending->Watch(*page);
    }
    pending->Request();
}

void FitCaptions(QWidget& window) {
    for (const auto& [labelName, editName] : kLabels) {
        auto* label = window.findChild<QLabel*>(QLatin1String(labelName));
        auto* edit = window.findChild<QWidget*>(QLatin1String(editName));
        // A pair whose label or edit the window lacks is skipped.
        if (label != nullptr && edit != nullptr) {
            BackToLayout(*label);
            BackToLayout(*edit);
            FitLabel(*label, *edit);
        }
    }
    for (const auto& [firstName, secondName] : kBoxPairs) {
        auto* first = window.findChild<QCheckBox*>(QLatin1String(firstName));
        auto* second = window.findChild<QCheckBox*>(QLatin1String(secondName));
        if (first != nullptr && second != nullptr) {
            BackToLayout(*first);
            BackToLayout(*second);
            FitBoxes(*first, *second);
        }
    }
}

}  // namespace tesuro
