#include "main/window_style.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <initializer_list>

namespace tesuro {
namespace {

// Of a family list, those the platform has. A family it lacks is not free: Qt looks for a
// substitute each time a font naming it is resolved, sorting every installed font, which was
// a fifth of the start-up. When it has none of them, the list stays whole, so that the
// platform's own substitutes (fontconfig's for the Windows names) still apply.
QStringList InstalledOf(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    QStringList present;
    for (const QString& family : families) {
        if (installed.contains(family)) {
            present << family;
        }
    }
    return present.isEmpty() ? families : present;
}

// The Windows font first, for a system that has it; the Linux one renders here. Each list is
// checked against the platform once.
const QStringList& Gothic() {
    static const QStringList families =
        InstalledOf({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    return families;
}
const QStringList& Fixed() {
    static const QStringList families =
        InstalledOf({QStringLiteral("FixedSys"), QStringLiteral("Noto Sans Mono CJK JP")});
    return families;
}

QFont FontOf(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

struct FontRule {
    std::initializer_list<const char*> controls;
    const QStringList& (*families)();
    int pixels;
};

const FontRule kFontRules[] = {
    {{"Memo1"}, Fixed, 12},
    {{"StaticText13", "StaticText14"}, Fixed, 13},
    {{"StaticText1", "StaticText2", "StaticText3", "StaticText8", "StaticText9", "StaticText10"},
     Gothic,
     13},
    {{"StaticText4", "StaticText5", "StaticText6", "StaticText7", "StaticText11", "StaticText12"},
     Gothic,
     15},
};

// Tabs 6 pixels longer than their caption at each end and 2 pixels wider at each side: the
// narrow strip beside the page that leaves the display its full width.
class TabStripStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_TabBarTabHSpace:
                return 2 * 6;
            case PM_TabBarTabVSpace:
                return 2 * 2;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

QFont WindowFont() {
    return FontOf(Gothic(), 12);
}

void StyleControls(QWidget& window) {
    for (const FontRule& rule : kFontRules) {
        const QFont font = FontOf(rule.families(), rule.pixels);
        for (const char* control : rule.controls) {
            if (auto* widget = window.findChild<QWidget*>(QLatin1String(control))) {
                widget->setFont(font);
            }
        }
    }
    if (auto* keypad = window.findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
        const QFont fixed = FontOf(Fixed(), 12);
        for (QAbstractButton* key : keypad->findChildren<QAbstractButton*>()) {
            key->setFont(fixed);
        }
    }
    if (auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))) {
        auto* style = new TabStripStyle;
        style->setParent(pages->tabBar());
        pages->tabBar()->setStyle(style);
    }
}

}  // namespace tesuro
