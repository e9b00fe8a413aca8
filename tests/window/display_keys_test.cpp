// The keyboard and clipboard around the calculator page's display.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <string_view>

#include "calculator/compute.h"
#include "calculator/expression.h"
#include "calculator/pasted_keys.h"
#include "calculator/request.h"
#include "engine/number_text.h"
#include "main/display_memo.h"
#include "main/error_box.h"
#include "main/expression_forms.h"
#include "main/form1.h"
#include "main/progress_box.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

using tesuro::test::kPurchaseReport;

QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}
void SetClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

}  // namespace

class DisplayKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        CollectErrors(errors_);
        QVERIFY(settings_.isValid());
        QFile::remove(HistoryFile());  // each test's history is its own
        QVERIFY(OpenWindow(form_, settings_.filePath(QStringLiteral("Tesuro.Ini"))));
        SetClipboard(QString());
    }
    void cleanup() {
        form_.reset();
        StopCollectingErrors();
        QCOMPARE(errors_, QStringList());
    }

    // Ctrl+C copies the selection, or the whole display when nothing is selected, whichever
    // control has the focus; Ctrl+A selects the whole display.
    void copy() {
        Type("500/1000\n");
        QCOMPARE(Memo(), kPurchaseReport);
        QTest::keyClick(Child(*form_, "Button7"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), kPurchaseReport);

        SetClipboard(QString());
        QTest::mouseClick(MemoWidget()->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), MemoWidget());
        QTest::keyClick(MemoWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), kPurchaseReport);

        QTextCursor selection(MemoWidget()->document()->findBlockByNumber(4));
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        MemoWidget()->setTextCursor(selection);
        QTest::keyClick(MemoWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("購入費用:502100"));
        selection.setPosition(0);
        selection.setPosition(MemoWidget()->document()->findBlockByNumber(2).position(),
                              QTextCursor::KeepAnchor);
        MemoWidget()->setTextCursor(selection);
        QKeyEvent copyKey(QEvent::KeyPress, Qt::Key_Copy, Qt::NoModifier);
        QApplication::sendEvent(MemoWidget(), &copyKey);
        QCOMPARE(Clipboard(), QStringLiteral("【購入費用の計算結果】\n購入単価:500 購入数:1000\n"));

        QTest::keyClick(Child(*form_, "Button7"), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(MemoWidget()->textCursor().selectedText().size(), kPurchaseReport.size());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), kPurchaseReport);
        // The display stays read-only, and an empty one leaves the clipboard alone.
        QTest::keyClicks(MemoWidget(), QStringLiteral("x"));
        QCOMPARE(Memo(), kPurchaseReport);
        QVERIFY(Press(*form_, "Button13"));
        QTest::keyClick(MemoWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), kPurchaseReport);
    }

    // The context menu's コピー is enabled with nothing selected and copies as Ctrl+C does; the
    // copy with the rules puts their name and the shown schedules' fees first.
    void theContextMenuCopies() {
        const auto choose = [&](const char* action, bool enabled) {
            bool found = false;
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu != nullptr);
                for (QAction* item : menu->actions()) {
                    if (item->objectName() == QLatin1String(action)) {
                        found = true;
                        QCOMPARE(item->isEnabled(), enabled);
                        if (enabled) {
                            item->trigger();
                        }
                    }
                }
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    MemoWidget()->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(MemoWidget()->viewport(), &event);
            QVERIFY2(found, action);
        };
        Type("500/1000");
        choose("CopyWithRules", false);  // an expression, not a report
        Type("\n");
        choose("edit-copy", true);
        QCOMPARE(Clipboard(), kPurchaseReport);
        choose("CopyWithRules", true);
        QCOMPARE(Clipboard(),
                 QStringLiteral("2002年までの税制・消費税5% / 単位株式: 最低 2000円・率 0.3%・最大 "
                                "75000円\n") +
                     kPurchaseReport);
    }

    // The history outlives the window: a new window recalls what the last one computed, from a
    // file beside the settings file that keeps the newest 100 and never enters Tesuro.Ini.
    void theHistoryAfterARestart() {
        {
            QFile file(HistoryFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 120; ++i) {
                file.write(QByteArray::number(i) + "/100\n");
            }
        }
        QVERIFY(OpenWindow(form_, settings_.filePath(QStringLiteral("Tesuro.Ini"))));
        Type("500/1000/-5\n");
        QVERIFY(OpenWindow(form_, settings_.filePath(QStringLiteral("Tesuro.Ini"))));
        QWidget* key = Child(*form_, "Button8");
        for (const char* recalled : {"500/1000/-5", "119/100", "118/100"}) {
            QTest::keyClick(key, Qt::Key_Up);
            QCOMPARE(Memo(), QLatin1String(recalled));
        }
        QFile file(HistoryFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 101);  // 100 lines, each ended
        QCOMPARE(lines.front(), QByteArray("21/100"));
        QCOMPARE(lines[99], QByteArray("500/1000/-5"));
        QFile settings(settings_.filePath(QStringLiteral("Tesuro.Ini")));
        QVERIFY(!settings.open(QIODevice::ReadOnly) || !settings.readAll().contains("/100"));
    }

    // Backspace edits the expression being typed, not a report nor what follows one.
    void backspace() {
        Type("500/10");
        QTest::keyClick(Child(*form_, "Button3"), Qt::Key_Backspace);
        QCOMPARE(Memo(), QStringLiteral("500/1"));
        QTest::mouseClick(MemoWidget()->viewport(), Qt::LeftButton);
        QTest::keyClick(MemoWidget(), Qt::Key_Backspace);
        QCOMPARE(Memo(), QStringLiteral("500/"));
        QCOMPARE(MemoWidget()->textCursor().position(), 4);
        Type("1000\n");
        QCOMPARE(Memo(), kPurchaseReport);
        QTest::keyClick(form_.get(), Qt::Key_Backspace);
        QCOMPARE(Memo(), kPurchaseReport);
        Type("7");
        QTest::keyClick(form_.get(), Qt::Key_Backspace);
        QCOMPARE(Memo(), kPurchaseReport + "7");
        Type(
            "\x1b"
            "12");
        QTest::keyClick(form_.get(), Qt::Key_Backspace);
        QCOMPARE(Memo(), QStringLiteral("1"));
    }

    // Up and Down walk the expressions computed so far; while the display has the focus the
    // arrows scroll it instead.
    void recall() {
        Type(
            "500/1000\n\x1b"
            "0/0/600/1000\n\x1b"
            "12");
        QWidget* key = Child(*form_, "Button5");
        const QStringList walk = {"0/0/600/1000", "500/1000", "500/1000"};
        for (const QString& expected : walk) {
            QTest::keyClick(key, Qt::Key_Up);
            QCOMPARE(Memo(), expected);
            QCOMPARE(MemoWidget()->textCursor().position(), expected.size());
        }
        QTest::keyClick(key, Qt::Key_Down);
        QCOMPARE(Memo(), QStringLiteral("0/0/600/1000"));
        QTest::keyClick(key, Qt::Key_Down);
        QCOMPARE(Memo(), QStringLiteral("12"));
        QTest::keyClick(key, Qt::Key_Down);
        QCOMPARE(Memo(), QStringLiteral("12"));
        // A recalled expression is typed on and computed as typed.
        QTest::keyClick(key, Qt::Key_Up);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(key, Qt::Key_Backspace);
        }
        Type("2000\n");
        QVERIFY(
            Memo().startsWith(QStringLiteral("【粗売却益の計算結果】\n売却単価:600 売却数:2000")));
        QTest::mouseClick(MemoWidget()->viewport(), Qt::LeftButton);
        QTest::keyClick(MemoWidget(), Qt::Key_Up);
        QVERIFY(Memo().startsWith(QStringLiteral("【粗売却益の計算結果】")));
    }

    // Only the characters keys exist for are pressed; full-width ones are turned into them.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::newRow("mixed") << QStringLiteral("５００／1,000\n") << QStringLiteral("500/1000");
        QTest::newRow("all full-width")
            << QStringLiteral("０１２３４５６７８９／") << QStringLiteral("0123456789/");
        QTest::newRow("nothing to type") << QStringLiteral("abc 。\t-+.") << QString();
        QTest::newRow("blanks and yen")
            << QStringLiteral(" ¥1 200 / 3\u3000") << QStringLiteral("1200/3");
        QTest::newRow("decimals") << QStringLiteral("500.5/100") << QStringLiteral("500.5/100");
        QTest::newRow("yen and shares")
            << QStringLiteral("3,000円/100株") << QStringLiteral("3000/100");
        QTest::newRow("full-width point")
            << QStringLiteral("１２５０．５／１００") << QStringLiteral("1250.5/100");
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QCOMPARE(
            QString::fromStdString(
                tesuro::KeysOfPaste(clipboard.toStdU32String(), tesuro::DecimalSeparator()).keys),
            typed);
        SetClipboard(clipboard);
        Type("1");
        QTest::keyClick(Child(*form_, "Button1"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Memo(), "1" + typed);
        QTest::keyClick(Child(*form_, "Button1"), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Memo(), "1" + typed + typed);
        QTest::mouseClick(MemoWidget()->viewport(), Qt::MiddleButton);
        QCOMPARE(Memo(), "1" + typed + typed + typed);
    }

    // A text with words between its numbers types nothing, by any of the three ways to paste,
    // and the forms show under the line that says why.
    void aSentenceTypesNothingAndSaysWhy() {
        SetClipboard(QStringLiteral("3,000円で100株買って3,250円で売る"));
        const QString shown = QStringLiteral("貼り付けできません: 数字の間に「で」があります\n") +
                              tesuro::ExpressionFormsText();
        Type("1");
        const auto paste = [&](int way) {
            QWidget* key = Child(*form_, "Button1");
            if (way == 0) {
                QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
            } else if (way == 1) {
                QTest::keyClick(key, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QTest::mouseClick(MemoWidget()->viewport(), Qt::MiddleButton);
            }
        };
        for (int way = 0; way < 3; ++way) {
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
            paste(way);
            QCOMPARE(Memo(), QStringLiteral("1"));
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), shown);
        }
    }

    // A target's minus sign (a stop-loss), by the minus key, the keyboard's "-" of the main
    // block or of the keypad, or a paste: typed where a rate or an amount begins, and anywhere
    // else refused with the forms under the line that says why, the display as it was.
    void theMinusSignOfATarget() {
        const QString shown =
            QStringLiteral("「-」は目標（利率・金額）の先頭にだけ入力できます\n") +
            tesuro::ExpressionFormsText();
        QVERIFY(tesuro::ExpressionFormsText().contains(QStringLiteral("500/1000/-5")));
        const struct {
            const char* before;
            bool takes;
        } places[] = {
            {"500/1000/", true},   {"500/1000/0/", true},  {"", false},           {"500", false},
            {"500/", false},       {"500/1000/5", false},  {"0/0/", false},       {"500/0/", false},
            {"500/0/600/", false}, {"500/1000/5/", false}, {"500/1000/-", false},
        };
        QWidget* key = Child(*form_, "Button8");
        for (const char* way : {"key", "keyboard", "keypad", "paste"}) {
            for (const auto& place : places) {
                Type(QStringLiteral("\x1b") + QLatin1String(place.before));
                QToolTip::hideText();
                QTRY_VERIFY(!QToolTip::isVisible());
                QString typed = QStringLiteral("-");
                if (way == std::string_view("key")) {
                    QVERIFY(Press(*form_, "MinusKey"));
                } else if (way == std::string_view("keyboard")) {
                    QTest::keyClick(key, Qt::Key_Minus);
                } else if (way == std::string_view("keypad")) {
                    QTest::keyClick(key, Qt::Key_Minus, Qt::KeypadModifier);
                } else {
                    typed = QStringLiteral("-5");
                    SetClipboard(QStringLiteral("－５"));
                    QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
                }
                const QString where = QLatin1String(way) + QLatin1Char(' ') + place.before;
                QVERIFY2(Memo() == QLatin1String(place.before) + (place.takes ? typed : QString()),
                         qPrintable(where));
                if (!place.takes) {
                    QTRY_VERIFY2(QToolTip::isVisible(), qPrintable(where));
                    QCOMPARE(QToolTip::text(), shown);
                }
            }
        }
        // A whole stop-loss pasted computes the price of a 5 % loss; a sign after a report that
        // stays is refused.
        Type("\x1b");
        SetClipboard(QStringLiteral("500/1000/-5"));
        QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Memo(), QStringLiteral("500/1000/-5"));
        Type("\n");
        const QString report = Memo();
        QVERIFY2(report.startsWith(QStringLiteral("【")) && report.contains(QStringLiteral("-5")),
                 qPrintable(report));
        Type("500/1000/");
        QVERIFY(Press(*form_, "MinusKey"));
        QCOMPARE(Memo(), report + QStringLiteral("500/1000/"));
    }

    // The separator key types the program's separator, the locale's or "." pressed, from the
    // keyboard's main block or its keypad, whichever control of the page has the focus; a
    // price with decimals computes.
    void decimalSeparatorKey() {
        QWidget* key = Child(*form_, "Button4");
        Type("500");
        QTest::keyClick(key, Qt::Key_Period);
        Type("5/1");
        QTest::mouseClick(MemoWidget()->viewport(), Qt::LeftButton);
        QTest::keyClicks(MemoWidget(), QStringLiteral("00"));
        QCOMPARE(Memo(), QStringLiteral("500.5/100"));
        QTest::keyClick(key, Qt::Key_Comma);  // not the separator here: nothing
        QCOMPARE(Memo(), QStringLiteral("500.5/100"));
        Type("\n");
        QVERIFY2(Memo().startsWith(
                     QStringLiteral("【購入費用の計算結果】\n購入単価:500.5 購入数:100\n")),
                 qPrintable(Memo()));

        // Under a locale whose separator is ",", both keys type ",", which the numbers read.
        tesuro::SetDecimalSeparator(',');
        Type(
            "\x1b"
            "1");
        QTest::keyClick(key, Qt::Key_Period, Qt::KeypadModifier);
        Type("5");
        QTest::keyClick(key, Qt::Key_Comma);
        QCOMPARE(Memo(), QStringLiteral("1,5,"));
        QTest::keyClick(key, Qt::Key_Backspace);
        Type("/100\n");
        const QString report = Memo();
        tesuro::SetDecimalSeparator('.');
        QVERIFY2(
            report.startsWith(QStringLiteral("【購入費用の計算結果】\n購入単価:1,5 購入数:100\n")),
            qPrintable(report));
        // Off the calculator page the key types nothing there.
        Type("\x1b");
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QTest::keyClick(form_.get(), Qt::Key_Period);
        QCOMPARE(Memo(), QString());
    }

    // A field of a million digits fails its conversion with a message that quotes only its
    // start and end, so the error box is laid out at once.
    void aMillionDigitFieldFailsWithAShortMessage() {
        SetClipboard(QString(1000000, QLatin1Char('9')) + QStringLiteral("/1000"));
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        Type("\n");
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(errors_[0], QStringLiteral("'") + QString(100, QLatin1Char('9')) +
                                 QStringLiteral("…") + QString(100, QLatin1Char('9')) +
                                 QStringLiteral("' は浮動小数点数ではありません."));
        errors_.clear();
    }

    void pasteThenCompute() {
        SetClipboard(QStringLiteral("５００／1,000\n"));
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        Type("\n");
        QCOMPARE(Memo(), kPurchaseReport);
    }

    // A report longer than the display: the keys scroll it and a mark at its bottom edge
    // says while more lies below.
    void scrollAndTheMark() {
        for (const char* box : {"CheckBox2", "CheckBox4"}) {
            Child<QCheckBox>(*form_, box)->setChecked(true);
        }
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QVERIFY(Press(*form_, "Button16"));
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
        auto* mark = MemoWidget()->findChild<QWidget*>(QStringLiteral("ScrollMark"));
        QVERIFY(mark != nullptr);
        QVERIFY(!mark->isVisible());

        Type("500/0/600/1000\n");
        QCOMPARE(Memo().count(QLatin1Char('\n')), 13);
        const QScrollBar* bar = MemoWidget()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QVERIFY(mark->isVisible());
        QCOMPARE(MemoWidget()->geometry(), QRect(0, 0, 244, 177));
        QVERIFY(MemoWidget()->contentsRect().contains(mark->geometry()));

        QWidget* key = Child(*form_, "Button9");
        QTest::keyClick(key, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(!mark->isVisible());
        QTest::keyClick(key, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        QVERIFY(mark->isVisible());

        QTest::mouseClick(MemoWidget()->viewport(), Qt::LeftButton);
        QTest::keyClick(MemoWidget(), Qt::Key_Down);
        QCOMPARE(bar->value(), 1);
        QTest::keyClick(MemoWidget(), Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
        QVERIFY(Memo().startsWith(QStringLiteral("【譲渡益の計算結果】")));
        Type("\x1b");
        QVERIFY(!mark->isVisible());
    }

    // The display breaks long lines anywhere, as the word wrap breaks an expression, which
    // has no break opportunity: every report line fits the display whole, so no line of a
    // report is broken either way.
    void reportLinesFitTheDisplay() {
        for (const char* box : {"CheckBox2", "CheckBox4"}) {
            Child<QCheckBox>(*form_, box)->setChecked(true);
        }
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QVERIFY(Press(*form_, "Button16"));
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
        QCOMPARE(MemoWidget()->wordWrapMode(), QTextOption::WrapAnywhere);
        for (const char* expression :
             {"500/1000", "0/0/600/1000", "500/1000/10", "500/1000/0/50000", "500/0/600/1000",
              "1/1/100000", "999999/999999", "999999/0/1/999999"}) {
            Type(QStringLiteral("\x1b") + QString::fromLatin1(expression) + "\n");
            QVERIFY2(Memo().startsWith(QStringLiteral("【")), expression);
            for (QTextBlock line = MemoWidget()->document()->begin(); line.isValid();
                 line = line.next()) {
                QVERIFY2(line.layout()->lineCount() <= 1, qPrintable(line.text()));
            }
        }
    }

    // The forms on screen: each example of the tooltip selects its calculation.
    void theFormsHint() {
        const QString forms = tesuro::ExpressionFormsText();
        QCOMPARE(MemoWidget()->toolTip(), forms);
        QCOMPARE(Child(*form_, "Button15")->toolTip(), forms);
        const QRegularExpression example(QStringLiteral("例 ([0-9/-]+)"));
        QStringList titles;
        for (const auto& match : example.globalMatch(forms)) {
            const auto report =
                tesuro::Evaluate(match.captured(1).toStdString(), form_->activeSettings());
            QVERIFY2(report.has_value(), qPrintable(match.captured(1)));
            titles << QString::fromStdString(report->front());
        }
        QCOMPARE(titles, QStringList({"【購入費用の計算結果】", "【粗売却益の計算結果】",
                                      "【売却単価の計算結果】", "【売却単価の計算結果】",
                                      "【売却単価の計算結果】", "【譲渡益の計算結果】"}));
        QVERIFY(forms.contains(QStringLiteral("/0/")));  // the amount form's empty rate

        // An expression that selects nothing still does nothing, but shows the forms.
        Type("500\n");
        QCOMPARE(Memo(), QStringLiteral("500"));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), forms);
    }

    // Tab walks each settings page in reading order, the page's own additions in their place,
    // and comes back round to where it began.
    void tabOrderOnEachPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("option") << 1
                                << QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                                "Edit6", "Button16", "Button17", "Button18",
                                                "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                                "FreshEntry"});
        QTest::newRow("rules") << 2
                               << QStringList({"ConsumptionTax", "TickGrid", "UnitBandsRates",
                                               "UnitBands", "UnitBandsEdit", "MiniBandsRates",
                                               "MiniBands", "MiniBandsEdit", "ViewLanguage",
                                               "RulesApply", "RulesDefaults", "RulesSave",
                                               "GrowWindow", "TaxRules"});
    }
    void tabOrderOnEachPage() {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(page);
        QWidget* first = Child(*form_, order.front().toLatin1().constData());
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        // A group of radios takes the focus once, at its checked one: named without its index.
        QStringList walked;
        for (int i = 0; i <= order.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            QString name = focused->objectName();
            if (qobject_cast<QRadioButton*>(focused) != nullptr && name.back().isDigit()) {
                name.chop(1);
            }
            walked << name;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(walked, order + QStringList({order.front()}));
    }

    void accessibleNamesInTabOrder() {
        QStringList names;
        QWidget* first = Child(*form_, "Button1");
        QWidget* widget = first;
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) != 0 &&
                qobject_cast<QTabBar*>(widget->parentWidget()) == nullptr) {
                names << AccessibleName(widget);
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        const QStringList expected = {"1",
                                      "2",
                                      "3",
                                      "4",
                                      "5",
                                      "6",
                                      "7",
                                      "8",
                                      "9",
                                      "0",
                                      "00",
                                      "000",
                                      "消去",
                                      "/",
                                      "計算",
                                      "マイナス",
                                      "単位株式 最低手数料",
                                      "単位株式 手数料率",
                                      "単位株式 最大手数料",
                                      "ミニ株式 最低手数料",
                                      "ミニ株式 手数料率",
                                      "ミニ株式 最大手数料",
                                      "変更",
                                      "既定値",
                                      "保存",
                                      "単位株",
                                      "ミニ株",
                                      "申告税",
                                      "源泉分離課税"};
        // The calculator and option pages come first; the rules page follows them.
        QCOMPARE(names.mid(0, expected.size()), expected);
        QCOMPARE(Child<QLabel>(*form_, "StaticText2")->buddy(), Child(*form_, "Edit2"));
        QCOMPARE(Child<QLabel>(*form_, "StaticText10")->buddy(), Child(*form_, "Edit6"));
        QCOMPARE(AccessibleName(MemoWidget()), QStringLiteral("計算式と結果"));
        QCOMPARE(AccessibleName(Child(*form_, "StaticText13")), QStringLiteral("株式 単位株"));
        QCOMPARE(AccessibleName(Child(*form_, "StaticText14")), QStringLiteral("税制 申告税"));
        // The indicators' names follow what they show.
        Child<QCheckBox>(*form_, "CheckBox4")->setChecked(true);
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(AccessibleName(Child(*form_, "StaticText14")), QStringLiteral("税制 申告/分離"));
    }

    // Qt's own texts read in Japanese.
    void qtTextsInJapanese() {
        std::unique_ptr<QMenu> menu(MemoWidget()->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        QVERIFY2(texts.join(' ').contains(QStringLiteral("コピー")), qPrintable(texts.join(' ')));
        QVERIFY(!texts.join(' ').contains(QStringLiteral("Copy")));
    }

    // A key changes the display widget by appending its text, whatever the display holds:
    // no rewrite of what is there, and the same text as the display model after every key.
    void aKeyAppendsWithoutRewriting() {
        SetClipboard(QString(10000, QLatin1Char('7')));
        QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
        Type("/1\n");  // a failed compute keeps the long expression
        errors_.clear();
        struct Change {
            int position, removed;
        };
        QList<Change> changes;
        connect(MemoWidget()->document(), &QTextDocument::contentsChange, this,
                [&](int position, int removed, int) {
                    changes << Change{position, removed};
                });
        // Enough keys to start new lines on the way.
        const char* const keys[] = {"Button12", "Button14", "Button3", "Button11", "Button10"};
        for (int round = 0; round < 10; ++round) {
            for (const char* key : keys) {
                const int before = MemoWidget()->document()->characterCount() - 1;
                changes.clear();
                QVERIFY(Press(*form_, key));
                QVERIFY(!changes.isEmpty());
                for (const Change& change : changes) {
                    QVERIFY(change.position >= before);
                    QCOMPARE(change.removed, 0);
                }
                QCOMPARE(Memo().toStdString(), form_->display().text());
            }
        }
        // Backspace takes the keys back the same way.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(form_.get(), Qt::Key_Backspace);
        }
        QCOMPARE(Memo().toStdString(), form_->display().text());
        QCOMPARE(Memo(), QString(10000, QLatin1Char('7')) + "/1");
    }

    // 計算後は新しい式: on, the first key that types after a report (a digit, "/", a key of
    // several digits, a paste) starts a new expression, Backspace clears the report and Up
    // recalls as ever; off, keys go after the report as they always did.
    // Keys: digits and "/" of the keyboard, K the 000 key, P a paste of "3/4", B Backspace,
    // U Up.
    void freshEntryAfterAReport_data() {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        const QString report = kPurchaseReport;
        QTest::newRow("on: a digit") << true << "7"
                                     << "7";
        QTest::newRow("on: a slash") << true << "/"
                                     << "/";
        QTest::newRow("on: the 000 key") << true << "K"
                                         << "000";
        QTest::newRow("on: a paste") << true << "P"
                                     << "3/4";
        QTest::newRow("on: the keys after the first") << true << "75/K"
                                                      << "75/000";
        QTest::newRow("on: Backspace") << true << "B"
                                       << "";
        QTest::newRow("on: Backspace, then a key") << true << "B7"
                                                   << "7";
        QTest::newRow("on: Up") << true << "U"
                                << "500/1000";
        QTest::newRow("on: Up, then a key") << true << "U0"
                                            << "500/10000";
        QTest::newRow("off: a digit") << false << "7" << report + "7";
        QTest::newRow("off: a paste") << false << "P" << report + "3/4";
        QTest::newRow("off: Backspace") << false << "B" << report;
        QTest::newRow("off: Up") << false << "U"
                                 << "500/1000";
    }
    void freshEntryAfterAReport() {
        QFETCH(bool, fresh);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(1);
        auto* box = Child<QCheckBox>(*form_, "FreshEntry");
        QVERIFY(box != nullptr && box->isVisible() && !box->isChecked());
        // Whole on its page, clear of the page's keys.
        QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
        QVERIFY(!box->geometry().intersects(Child(*form_, "Button16")->geometry()));
        if (fresh) {
            QTest::mouseClick(box, Qt::LeftButton);
        }
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(form_->activeSettings().FreshEntry, fresh);
        pages->setCurrentIndex(0);
        SetClipboard(QStringLiteral("3/4"));
        Type("500/1000\n");
        QCOMPARE(Memo(), kPurchaseReport);
        for (const QChar key : keys) {
            if (key == QLatin1Char('K')) {
                QVERIFY(Press(*form_, "Button12"));
            } else if (key == QLatin1Char('P')) {
                QTest::keyClick(form_.get(), Qt::Key_V, Qt::ControlModifier);
            } else if (key == QLatin1Char('B')) {
                QTest::keyClick(form_.get(), Qt::Key_Backspace);
            } else if (key == QLatin1Char('U')) {
                QTest::keyClick(form_.get(), Qt::Key_Up);
            } else {
                Type(QString(key));
            }
        }
        QCOMPARE(Memo(), shown);
        QCOMPARE(Memo(), QString::fromStdString(form_->display().text()).replace("\r\n", "\n"));
    }

    // Off, 計算 after keys typed after a report fails on the whole display, as it always did;
    // on, the same keys compute their own expression.
    void freshEntryDecidesWhatTheComputeKeyReads() {
        Type("500/1000\n500/2000\n");
        // The first field runs from the report's first line to the 500 typed after it.
        QCOMPARE(errors_, QStringList({"'" + QString(kPurchaseReport).replace("\n", "\r\n") +
                                       "500' は浮動小数点数ではありません."}));
        QCOMPARE(Memo(), kPurchaseReport + "500/2000");
        errors_.clear();

        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QTest::mouseClick(Child<QCheckBox>(*form_, "FreshEntry"), Qt::LeftButton);
        QVERIFY(Press(*form_, "Button16"));
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
        Type(
            "\x1b"
            "500/1000\n500/2000\n");
        QCOMPARE(errors_, QStringList());
        QVERIFY2(Memo().contains(QStringLiteral("購入単価:500 購入数:2000")), qPrintable(Memo()));
    }

    // A long request shows how far its scan is and the time it has left.
    void theProgressBoxOfALongScan() {
        QVERIFY(
            tesuro::test::WriteLevelGainSettings(settings_.filePath(QStringLiteral("Tesuro.Ini"))));
        form_ = std::make_unique<tesuro::TForm1>(
            settings_.filePath(QStringLiteral("Tesuro.Ini")).toStdString());
        form_->show();
        Type(QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
        const std::int64_t estimate =
            tesuro::CostOf(*tesuro::ParseRequest(form_->display().text()), form_->activeSettings(),
                           tesuro::ChartWanted::Yes)
                .candidates;
        QVERIFY(estimate > 100000000);
        QVERIFY(Press(*form_, "Button15"));
        QVERIFY(form_->computing());
        QProgressDialog* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = form_->findChild<QProgressDialog*>()) != nullptr, 5000);
        QCOMPARE(box->maximum(), 1000);
        QCOMPARE(box->font(), form_->font());  // the window's Japanese gothic
        QTRY_VERIFY_WITH_TIMEOUT(box->value() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(box->labelText().contains(QStringLiteral("残り約")), 20000);
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->computing(), 5000);
        QCOMPARE(Memo(), QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
    }

    void estimatedCandidates() {
        const tesuro::ActiveSettings& settings = form_->activeSettings();
        for (const char* quick : {"", "500/1000", "0/0/600/1000", "500/0/600/1000", "x/1/5",
                                  "500/1000/", "1/2/3/4/5"}) {
            const std::optional<tesuro::Request> request = tesuro::ParseRequest(quick);
            QCOMPARE(request ? Candidates(*request, settings) : 0, 0);
        }
        QVERIFY(Candidates(*tesuro::ParseRequest("500/1000/10"), settings) > 0);
        QVERIFY(Candidates(*tesuro::ParseRequest("500/1000/0/50000"), settings) > 0);
    }

    void timeLeft_data() {
        QTest::addColumn<qint64>("estimate");
        QTest::addColumn<qint64>("examined");
        QTest::addColumn<qint64>("since");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("too early") << 1000LL << 10LL << 10LL << 100LL << QString();
        QTest::newRow("nothing yet") << 1000LL << 0LL << 0LL << 2000LL << QString();
        QTest::newRow("half way") << 1000LL << 500LL << 500LL << 10000LL
                                  << QStringLiteral("残り約 10 秒");
        QTest::newRow("rounded up")
            << 1000LL << 600LL << 300LL << 1000LL << QStringLiteral("残り約 2 秒");
        QTest::newRow("minutes") << 1000LL << 100LL << 100LL << 60000LL
                                 << QStringLiteral("残り約 9 分");
        QTest::newRow("past the estimate")
            << 1000LL << 1000LL << 900LL << 5000LL << QStringLiteral("残り約 0 秒");
    }
    void timeLeft() {
        QFETCH(qint64, estimate);
        QFETCH(qint64, examined);
        QFETCH(qint64, since);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(tesuro::TimeLeftText(estimate, examined, since, elapsedMs), text);
    }

  private:
    static std::int64_t Candidates(const tesuro::Request& request,
                                   const tesuro::ActiveSettings& settings) {
        return tesuro::CostOf(request, settings, tesuro::ChartWanted::Yes).candidates;
    }
    // Keys of the keyboard on the calculator page: "\n" computes, ESC clears.
    void Type(const QString& keys) {
        QWidget* target = Child(*form_, "Button8");
        for (const QChar key : keys) {
            if (key == QLatin1Char('\n')) {
                QTest::keyClick(target, Qt::Key_Return);
            } else if (key == QChar(0x1b)) {
                QTest::keyClick(target, Qt::Key_Escape);
            } else {
                QTest::keyClicks(target, QString(key));
            }
        }
    }
    QString HistoryFile() const { return settings_.filePath(QStringLiteral("history.txt")); }
    tesuro::DisplayMemo* MemoWidget() const { return Child<tesuro::DisplayMemo>(*form_, "Memo1"); }
    QString Memo() const { return MemoWidget()->text(); }

    QTemporaryDir settings_;
    std::unique_ptr<tesuro::TForm1> form_;
    QStringList errors_;
};

TESURO_WINDOW_TEST_MAIN(DisplayKeysTest)
#include "display_keys_test.moc"
