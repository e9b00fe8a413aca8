// The window that can grow ([VIEW] GROW): resizable, the display taking every pixel the window
// gains and the keypad below it moving down; off, the fixed 269 × 435 window of the designer
// file. Turned on, the window grows until every report of the active settings fits.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "calculator/compute.h"
#include "engine/error.h"
#include "main/form1.h"
#include "main/rules_page.h"
#include "main/text_conversion.h"
#include "ui_form1.h"

namespace tesuro {
namespace {

constexpr QSize kFixedSize(269, 435);
constexpr int kStatusBarHeight = 19;

// One request of each form, a stop-loss among them: the reports a grown window shows whole.
constexpr std::string_view kEveryForm[] = {
    "500/1000", "0/0/600/1000", "500/1000/10", "500/1000/-5", "500/1000/0/50000", "500/0/600/1000",
};

// The height a text takes in the display, wrapped as the display wraps it, a line as high as
// the display's own lines are (QPlainTextDocumentLayout rounds each up to a whole pixel).
int ShownHeight(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += std::ceil(line.height());
    }
    layout.endLayout();
    return int(std::ceil(height));
}

}  // namespace

// Below the rules page's keys, where the page has room.
void TForm1::SetUpWindowGrowth() {
    auto* box = new QCheckBox(rulesPage_);
    box->setObjectName(QStringLiteral("GrowWindow"));
    box->setGeometry(16, 392, 209, 17);
    ShowWindowGrowthTexts();
    for (QWidget* widget : ui_->TabSheet1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        calculatorPlaces_.push_back({widget, widget->geometry()});
    }
}

void TForm1::ShowWindowGrowthTexts() {
    if (auto* box = rulesPage_->findChild<QCheckBox*>(QStringLiteral("GrowWindow"))) {
        box->setText(tr("ウィンドウを大きくできる"));
        box->setToolTip(tr("ウィンドウの大きさを変えられるようにし、計算結果を表示欄に収めます"));
    }
}

void TForm1::ShowWindowGrowth() {
    if (active_.GrowWindow == growing_) {
        return;
    }
    growing_ = active_.GrowWindow;
    if (growing_) {
        setMinimumSize(kFixedSize);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(std::max(width(), kFixedSize.width()), std::max(height(), ReportsHeight()));
    } else {
        setFixedSize(kFixedSize);
    }
    LayOutForGrowth();
}

// The window's height at which the display shows every line of the longest report of the
// active settings, and the empty line after its last line break; within the screen's room.
int TForm1::ReportsHeight() const {
    const QPlainTextEdit& display = *ui_->Memo1;
    const int margin = int(display.document()->documentMargin());
    const int width = std::max(1, display.width() - 2 * display.frameWidth() - 2 * margin);
    int tallest = 0;
    for (const std::string_view expression : kEveryForm) {
        try {
            int shown = ShownHeight(QString(), display.font(), width);
            for (const std::string& line :
                 Compute(*ParseRequest(expression), active_, ChartWanted::No).report) {
                shown += ShownHeight(ToQString(line), display.font(), width);
            }
            tallest = std::max(tallest, shown);
        } catch (const Error&) {
            // A form the settings cannot compute shows an error box, not a report.
        }
    }
    const int displayHeight = tallest + 2 * margin + 2 * display.frameWidth() + 2;
    int height = kFixedSize.height() + std::max(0, displayHeight - display.height());
    if (const QScreen* on = screen()) {
        // The frame's title bar is not part of the height.
        height = std::min(height, on->availableGeometry().height() - 40);
    }
    return std::max(height, kFixedSize.height());
}

void TForm1::LayOutForGrowth() {
    const QSize gained = (size() - kFixedSize).expandedTo(QSize(0, 0));
    const int pagesHeight = kFixedSize.height() - kStatusBarHeight + gained.height();
    ui_->PageControl1->setGeometry(0, 0, width(), pagesHeight);
    ui_->StatusBar1->setGeometry(0, pagesHeight, width(), kStatusBarHeight);
    for (const auto& [widget, place] : calculatorPlaces_) {
        if (widget == nullptr) {
            continue;
        }
        widget->setGeometry(widget == ui_->Memo1
                                ? place.adjusted(0, 0, gained.width(), gained.height())
                                : place.translated(0, gained.height()));
    }
    ShowStatus();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (growing_) {
        LayOutForGrowth();
    }
}

}  // namespace tesuro
