/*
 * Checks that the generated form builds the expected controls, pages, fonts, focus order and
 * window shape. Before each test slot, init builds the form onto a fresh host widget, gives it the
 * window font and runs StyleControls on it. everyControlAsLaidOut then checks one kControls row
 * per data row: the control's class, parent, geometry, caption and font. The other slots check the
 * two pages, the initial check states, the display's settings and the Tab order. The last two
 * slots build a whole TForm1 over a temporary settings path, then check its fixed size, its window
 * flags, its status bar panel and where the display sits beside the east tab strip.
 */
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "main/form1.h"
#include "main/window_style.h"
#include "ui_form1.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;

// Font family lists in order of preference; everyControlAsLaidOut needs the resolved family of
// each control to be one of these, so at least one family per list must be installed for the test
// to pass.
const QStringList kGothic = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")};
const QStringList kFixed = {QStringLiteral("FixedSys"), QStringLiteral("Noto Sans Mono CJK JP")};

// The families of a list the platform has, in the list's order; the whole list when it has
// none of them.
QStringList Installed(const QStringList& families) {
    // Goes through the list in its own order, so the preferred family stays first; for example,
    // with only the second kFixed family present, the result is just that family.
    QStringList present;
    for (const QString& family : families) {
        if (QFontDatabase::families().contains(family)) {
            present << family;
        }
    }
    return present.isEmpty() ? families : present;
}

// One expected control: its object name, class name, parent's object name, geometry in parent
// coordinates, caption, requested families and pixel size.
struct Control {
    const char* name;
    const char* kind;
    const char* parent;
    QRect geometry;
    const char* caption;  // as the layout has it, before start-up
    // Bound to kGothic or kFixed, namespace-scope lists declared above, so each row's reference
    // outlives the table.
    const QStringList& families;
    // Compared with QFont::pixelSize, so this is a pixel size, not a point size.
    int pixelSize;
};

// Every control of the two pages.
const Control kControls[] = {
    {"Memo1", "QPlainTextEdit", "TabSheet1", {0, 0, 244, 177}, "Memo1", kFixed, 12},
    {"StaticText13", "QLabel", "TabSheet1", {8, 184, 105, 24}, "StaticText13", kFixed, 13},
    {"StaticText14", "QLabel", "TabSheet1", {120, 184, 105, 24}, "StaticText14", kFixed, 13},
    {"Button7", "QPushButton", "TabSheet1", {8, 216, 50, 40}, "7", kFixed, 12},
    {"Button8", "QPushButton", "TabSheet1", {64, 216, 50, 40}, "8", kFixed, 12},
    {"Button9", "QPushButton", "TabSheet1", {120, 216, 50, 40}, "9", kFixed, 12},
    {"Button13", "QPushButton", "TabSheet1", {176, 216, 55, 40}, "消去", kFixed, 12},
    {"Button4", "QPushButton", "TabSheet1", {8, 264, 50, 40}, "4", kFixed, 12},
    {"Button5", "QPushButton", "TabSheet1", {64, 264, 50, 40}, "5", kFixed, 12},
    {"Button6", "QPushButton", "TabSheet1", {120, 264, 50, 40}, "6", kFixed, 12},
    {"Button14", "QPushButton", "TabSheet1", {176, 264, 55, 40}, "/", kFixed, 12},
    {"Button1", "QPushButton", "TabSheet1", {8, 312, 50, 40}, "1", kFixed, 12},
    {"Button2", "QPushButton", "TabSheet1", {64, 312, 50, 40}, "2", kFixed, 12},
    {"Button3", "QPushButton", "TabSheet1", {120, 312, 50, 40}, "3", kFixed, 12},
    {"Button15", "QPushButton", "TabSheet1", {176, 312, 55, 89}, "計算", kFixed, 12},
    {"Button10", "QPushButton", "TabSheet1", {8, 360, 50, 40}, "0", kFixed, 12},
    {"Button11", "QPushButton", "TabSheet1", {64, 360, 50, 40}, "00", kFixed, 12},
    {"Button12", "QPushButton", "TabSheet1", {120, 360, 50, 40}, "000", kFixed, 12},

    {"GroupBox1", "QGroupBox", "TabSheet2", {8, 0, 225, 105}, "単位株式\u3000手数料", kGothic, 12},
    {"StaticText1", "QLabel", "GroupBox1", {16, 24, 70, 20}, "最低手数料", kGothic, 13},
    {"StaticText2", "QLabel", "GroupBox1", {16, 48, 70, 20}, "手数料率", kGothic, 13},
    {"StaticText3", "QLabel", "GroupBox1", {16, 72, 70, 20}, "最大手数料", kGothic, 13},
    {"Edit1", "QLineEdit", "GroupBox1", {96, 24, 90, 20}, "Edit1", kGothic, 12},
    {"Edit2", "QLineEdit", "GroupBox1", {96, 48, 90, 20}, "Edit2", kGothic, 12},
    {"Edit3", "QLineEdit", "GroupBox1", {96, 72, 90, 20}, "Edit3", kGothic, 12},
    {"StaticText4", "QLabel", "GroupBox1", {192, 24, 20, 20}, "円", kGothic, 15},
    {"StaticText7", "QLabel", "GroupBox1", {192, 48, 20, 20}, "％", kGothic, 15},
    {"StaticText5", "QLabel", "GroupBox1", {192, 72, 20, 20}, "円", kGothic, 15},
    {"GroupBox2",
     "QGroupBox",
     "TabSheet2",
     {8, 112, 225, 105},
     "ミニ株式\u3000手数料",
     kGothic,
     12},
    {"StaticText8", "QLabel", "GroupBox2", {16, 24, 70, 20}, "最低手数料", kGothic, 13},
    {"StaticText9", "QLabel", "GroupBox2", {16, 48, 70, 20}, "手数料率", kGothic, 13},
    {"StaticText10", "QLabel", "GroupBox2", {16, 72, 70, 20}, "最大手数料", kGothic, 13},
    {"Edit4", "QLineEdit", "GroupBox2", {96, 24, 90, 20}, "Edit4", kGothic, 12},
    {"Edit5", "QLineEdit", "GroupBox2", {96, 48, 90, 20}, "Edit5", kGothic, 12},
    {"Edit6", "QLineEdit", "GroupBox2", {96, 72, 90, 20}, "Edit6", kGothic, 12},
    {"StaticText6", "QLabel", "GroupBox2", {192, 24, 20, 20}, "円", kGothic, 15},
    {"StaticText11", "QLabel", "GroupBox2", {192, 48, 20, 20}, "％", kGothic, 15},
    {"StaticText12", "QLabel", "GroupBox2", {192, 72, 20, 20}, "円", kGothic, 15},
    {"GroupBox3", "QGroupBox", "TabSheet2", {8, 224, 225, 57}, "株式\u3000初期設定", kGothic, 12},
    {"CheckBox1", "QCheckBox", "GroupBox3", {32, 24, 65, 17}, "単位株", kGothic, 12},
    {"CheckBox2", "QCheckBox", "GroupBox3", {112, 24, 57, 17}, "ミニ株", kGothic, 12},
    {"GroupBox4", "QGroupBox", "TabSheet2", {8, 288, 225, 57}, "税制\u3000初期設定", kGothic, 12},
    {"CheckBox3", "QCheckBox", "GroupBox4", {32, 24, 65, 17}, "申告税", kGothic, 12},
    {"CheckBox4", "QCheckBox", "GroupBox4", {112, 24, 105, 17}, "源泉分離課税", kGothic, 12},
    {"Button16", "QPushButton", "TabSheet2", {8, 360, 65, 25}, "変更", kGothic, 12},
    {"Button17", "QPushButton", "TabSheet2", {88, 360, 65, 25}, "既定値", kGothic, 12},
    {"Button18", "QPushButton", "TabSheet2", {168, 360, 65, 25}, "保存", kGothic, 12},
};

// Reads the visible text of whichever widget kind the table uses. QPlainTextEdit is tested
// separately because it is not a QLabel, and the last branch covers both QPushButton and
// QCheckBox. Any other type gives an empty string, which cannot match the table's non-empty
// captions.
QString Caption(const QWidget& widget) {
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
        return memo->toPlainText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return group->title();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    return {};
}

// The widgets that take the keyboard with the Tab key, in the order it moves through them
// (the tab bar's own scroll buttons are not part of the layout).
QStringList TabChain(QWidget& first) {
    // Follows nextInFocusChain round the circular chain from first until it comes back, so first
    // is listed first if it takes Tab focus, and the loop always ends.
    QStringList chain;
    QWidget* widget = &first;
    do {
        const bool tabBarPart = qobject_cast<QTabBar*>(widget->parentWidget()) != nullptr;
        // The TabFocus bit is set in StrongFocus but not in ClickFocus or NoFocus, so Memo1 and
        // the labels drop out here.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !tabBarPart) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != &first);
    return chain;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // The font is set on the host before setupUi, so the controls inherit it. StyleControls runs
    // on the host after setupUi has created them. ensurePolished applies the style before any font
    // or geometry is read.
    void init() {
        host_ = std::make_unique<QWidget>();
        host_->setFont(tesuro::WindowFont());
        ui_.setupUi(host_.get());
        tesuro::StyleControls(*host_);
        host_->ensurePolished();
    }
    // Destroys the whole control tree; ui_ keeps stale pointers until the next init's setupUi
    // replaces them.
    void cleanup() { host_.reset(); }

    // One data row per table entry, named after the control so that a failure names it; only the
    // index is passed.
    void everyControlAsLaidOut_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kControls)); ++row) {
            QTest::newRow(kControls[row].name) << row;
        }
    }
    void everyControlAsLaidOut() {
        QFETCH(int, row);
        const Control& control = kControls[row];
        QWidget* widget = Child(*host_, control.name);
        QVERIFY(widget != nullptr);
        // inherits also matches base classes by name; on failure the message gives the actual
        // class.
        QVERIFY2(widget->inherits(control.kind), widget->metaObject()->className());
        QVERIFY(widget->parentWidget() != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(control.parent));
        // Geometry is in parent coordinates. Button15 at y 312 with height 89 covers pixels 312 to
        // 400, so it spans the rows of Button1 and Button10 (360 to 399).
        QCOMPARE(widget->geometry(), control.geometry);
        QCOMPARE(Caption(*widget), QString::fromUtf8(control.caption));
        // The requested families must equal the installed subset of the row's list; the next check
        // then requires the family actually resolved to be one in that list.
        QCOMPARE(widget->font().families(), Installed(control.families));
        QCOMPARE(widget->font().pixelSize(), control.pixelSize);
        // The Linux fallback is what renders: a Japanese font is installed.
        QVERIFY2(control.families.contains(QFontInfo(widget->font()).family()),
                 qPrintable(QFontInfo(widget->font()).family()));
        // Labels are sunken centred panels that never take focus, which is also why TabChain skips
        // them.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->frameShape(), QFrame::Panel);
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    void pagesAndCheckStates() {
        // Two pages in order, with the tabs on the east side. The page control is 269 by 416 and
        // the 19-pixel status bar starts at y 416, so together they fill the 435-pixel height that
        // theWindow checks.
        QCOMPARE(ui_.PageControl1->count(), 2);
        QCOMPARE(ui_.PageControl1->widget(0), ui_.TabSheet1);
        QCOMPARE(ui_.PageControl1->tabText(0), QStringLiteral("calc"));
        QCOMPARE(ui_.PageControl1->widget(1), ui_.TabSheet2);
        QCOMPARE(ui_.PageControl1->tabText(1), QStringLiteral("option"));
        QCOMPARE(ui_.PageControl1->currentIndex(), 0);
        QCOMPARE(ui_.PageControl1->tabPosition(), QTabWidget::East);
        QCOMPARE(ui_.PageControl1->geometry(), QRect(0, 0, 269, 416));
        QCOMPARE(ui_.StatusBar1->geometry(), QRect(0, 416, 269, 19));
        // In each of GroupBox3 and GroupBox4 the first box starts checked and the second
        // unchecked.
        QVERIFY(ui_.CheckBox1->isChecked());
        QVERIFY(!ui_.CheckBox2->isChecked());
        QVERIFY(ui_.CheckBox3->isChecked());
        QVERIFY(!ui_.CheckBox4->isChecked());
    }

    void memoIsAReadOnlyDisplay() {
        QVERIFY(ui_.Memo1->isReadOnly());
        // Focus by click, for copying and scrolling; Tab passes it by (tabOrder).
        QCOMPARE(ui_.Memo1->focusPolicy(), Qt::ClickFocus);
        // Scroll bars are off and lines wrap at the widget's width, so the 244-pixel display never
        // scrolls sideways.
        QCOMPARE(ui_.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(ui_.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(ui_.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // The labels and group boxes take no focus, so Tab goes through the keys and the edits.
    void tabOrder() {
        // Starts at Button1, not the top-left Button7, because the chain follows the order of the
        // key numbers. Memo1, the labels and the group boxes are absent. The edits come before
        // Button16 to Button18 and the check boxes, even though the check boxes lie above those
        // buttons. The list ends just before the chain wraps back to Button1.
        const QStringList expected = {
            "Button1",  "Button2",  "Button3",  "Button4",   "Button5",   "Button6",   "Button7",
            "Button8",  "Button9",  "Button10", "Button11",  "Button12",  "Button13",  "Button14",
            "Button15", "Edit1",    "Edit2",    "Edit3",     "Edit4",     "Edit5",     "Edit6",
            "Button16", "Button17", "Button18", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
        };
        QCOMPARE(TabChain(*ui_.Button1), expected);
    }

    void theWindow() {
        // Declared before form, so the form is destroyed before the temporary directory and its
        // settings file are removed.
        QTemporaryDir settings;
        tesuro::TForm1 form(settings.filePath(QStringLiteral("Tesuro.Ini")).toStdString());
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.metaObject()->className(), "tesuro::TForm1");
        QCOMPARE(form.windowTitle(), QStringLiteral("Tesuro? ver. 0.3"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Tesuro"));
        // Equal minimum and maximum sizes pin the window at 269 by 435, and the flags below leave
        // it only the system menu and close button.
        QCOMPARE(form.pos(), QPoint(192, 104));
        QCOMPARE(form.size(), QSize(269, 435));
        QCOMPARE(form.minimumSize(), QSize(269, 435));
        QCOMPARE(form.maximumSize(), QSize(269, 435));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* pages = Child<QTabWidget>(form, "PageControl1");
        QVERIFY(pages != nullptr);
        // With the tab widget and its bar taking no focus, the Tab key stays on the keys, edits
        // and check boxes.
        QCOMPARE(pages->focusPolicy(), Qt::NoFocus);
        QCOMPARE(pages->tabBar()->focusPolicy(), Qt::NoFocus);

        // One panel with a one-line credit, centred, across the bar.
        form.show();
        // Waits until the window is shown so that visibility and the status bar's widths are real
        // when read.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* bar = Child<QStatusBar>(form, "StatusBar1");
        QVERIFY(bar != nullptr);
        // The settings problem's panel shows only while there is one.
        QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // Hidden labels are dropped; with the empty temporary directory the test expects the
        // settings-problem panel hidden, leaving one panel.
        panels.removeIf([](const QLabel* panel) { return !panel->isVisible(); });
        QCOMPARE(panels.size(), 1);
        QCOMPARE(panels[0]->objectName(), QStringLiteral("StatusPanel1"));
        QVERIFY(panels[0]->isVisible());
        QVERIFY(!panels[0]->text().isEmpty());
        QVERIFY(!panels[0]->text().contains(QLatin1Char('\n')));
        QCOMPARE(panels[0]->alignment(), Qt::AlignCenter);
        // Integer arithmetic: with a 269-pixel bar, 269 * 3 / 4 is 201, so the panel must be at
        // least 202 pixels wide.
        QVERIFY(panels[0]->width() > bar->width() * 3 / 4);
    }

    // The display's 244 pixels lie in the page, none of them under the tab strip.
    void theDisplayBesideTheTabs() {
        QTemporaryDir settings;
        tesuro::TForm1 form(settings.filePath(QStringLiteral("Tesuro.Ini")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* pages = Child<QTabWidget>(form, "PageControl1");
        auto* memo = Child(form, "Memo1");
        // Both the page and the display are mapped into PageControl1's coordinates, the same frame
        // as the tab bar's geometry, since the bar is the tab widget's child.
        const QRect page(Child(form, "TabSheet1")->mapTo(pages, QPoint(0, 0)),
                         Child(form, "TabSheet1")->size());
        const QRect display(memo->mapTo(pages, QPoint(0, 0)), memo->size());
        const QRect tabs = pages->tabBar()->geometry();
        QCOMPARE(memo->width(), 244);
        QVERIFY(page.contains(display));
        // The tabs are on the east side, so the display's last column must lie left of the strip's
        // first.
        QVERIFY(display.right() < tabs.left());
        QVERIFY(pages->rect().contains(tabs));
        // Captions across the strip with 2 pixels at each side, 6 at each end.
        QCOMPARE(tabs.width(), pages->tabBar()->fontMetrics().height() + 2 * 2);
        // With the strip vertical, a tab's height runs along its caption: the caption's text width
        // plus 6 pixels at each end.
        const QString calc = pages->tabText(0);
        QCOMPARE(pages->tabBar()->tabRect(0).height(),
                 pages->tabBar()->fontMetrics().size(Qt::TextShowMnemonic, calc).width() + 2 * 6);
    }

  private:
    // Owns the host and every control setupUi creates; ui_ holds only pointers into this tree.
    std::unique_ptr<QWidget> host_;
    Ui::TForm1 ui_;
};

TESURO_WINDOW_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
