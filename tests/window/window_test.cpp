/*
 * Drives the main window through the shared test helpers. Each test opens the window on a settings
 * file in a temporary folder, presses keys by object name or sends real key and mouse events, then
 * compares the display memo, the option edits, the check boxes, the labels and the errors
 * collected instead of shown. init and cleanup run around every test slot. The private helpers at
 * the end read controls by object name, so their order and names must match the window's. A few
 * tests call free functions directly: the error box, the error dispatch and the decimal separator.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "calculator/display.h"
#include "engine/error.h"
#include "engine/number_text.h"
#include "main/decimal_separator.h"
#include "main/display_memo.h"
#include "main/error_box.h"
#include "main/form1.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::FreshSettingsFile;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

using tesuro::test::kPurchaseReport;

// Keys a running request disables.
const char* const kRequestKeys[] = {"Button1",  "Button5",  "Button13", "Button14",
                                    "Button15", "Button16", "Button18"};

// The order matches the lists compared with Edits(): position i of those lists is the text of
// kEdits[i], and saveThenRestart writes saved[i] into kEdits[i].
const char* const kEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
// The order matches the lists compared with Checks(), so {true, false, true, false} means
// CheckBox1 and CheckBox3 are ticked.
const char* const kCheckBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};

// An object whose events fail, as a handler of the window would.
class FailingReceiver : public QObject {
  public:
    // Only QEvent::User throws, so only the event the test sends fails. The throw leaves sendEvent
    // through the application's dispatch, which the test expects to report it with a full stop
    // added.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw tesuro::Error("処理できません");
        }
        // Every other event, including those Qt sends while the object is made or destroyed, takes
        // the ordinary path.
        return QObject::event(event);
    }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Errors raised during the test are gathered in errors_ so tests can compare their texts. Each
    // test then gets a fresh settings path in the shared temporary folder.
    void init() {
        CollectErrors(errors_);
        QVERIFY(settings_.isValid());
        settingsFile_ = FreshSettingsFile(settings_);
    }
    // The window is destroyed while errors are still being collected, and only then does
    // collection stop.
    void cleanup() {
        form_.reset();
        StopCollectingErrors();
    }

    // Nothing exists at the fresh path, so the window shows its built-in values. The expected
    // lists follow the order of kEdits and kCheckBoxes.
    void startUpWithoutSettingsFileShowsTheDefaults() {
        Open();
        QCOMPARE(errors_, QStringList());
        QCOMPARE(Edits(), QStringList({"2000", "0.3", "75000", "1000", "0.5", "-1"}));
        QCOMPARE(Checks(), QList<bool>({true, false, true, false}));
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位株"));
        QCOMPARE(Text("StaticText14"), QStringLiteral("申告税"));
        QCOMPARE(Memo(), QString());
    }

    // A settings file that cannot be read: the error is shown, the rest of start-up is
    // skipped and the window still opens with the display cleared.
    // The controls a page shows lie inside it and do not cover each other, whichever of the
    // option page's notes shows.
    void noControlsOverlapOnAnyPage() {
        // The check makes each page current before reading it, so the page has been laid out. It
        // keeps the direct children that would show with the page and are not windows of their
        // own, then tests each against the page's rect and every pair once. For example, 4 shown
        // controls give 6 pair tests.
        Open();
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        const auto check = [&](const char* what) {
            for (int i = 0; i < pages->count(); ++i) {
                QWidget* page = pages->widget(i);
                pages->setCurrentIndex(i);
                QList<QWidget*> shown;
                for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // isVisibleTo(page) drops children hidden on purpose even while the page
                    // itself is not shown; isWindow drops dialogs parented to the page.
                    if (child->isVisibleTo(page) && !child->isWindow()) {
                        shown.append(child);
                    }
                }
                for (qsizetype a = 0; a < shown.size(); ++a) {
                    QVERIFY2(page->rect().contains(shown[a]->geometry()),
                             qPrintable(shown[a]->objectName()));
                    for (qsizetype b = a + 1; b < shown.size(); ++b) {
                        QVERIFY2(
                            !shown[a]->geometry().intersects(shown[b]->geometry()),
                            qPrintable(QStringLiteral("%1: %2 and %3")
                                           .arg(QString::fromLatin1(what), shown[a]->objectName(),
                                                shown[b]->objectName())));
                    }
                }
            }
        };
        check("start");
        // A maximum fee of 0, applied with Button16, brings up the MaxFeeWarning note, so the
        // second pass checks the option page's other layout.
        pages->setCurrentIndex(1);
        Child<QLineEdit>(*form_, "Edit3")->setText(QStringLiteral("0"));
        QVERIFY(Press(*form_, "Button16"));
        QVERIFY(Child<QLabel>(*form_, "MaxFeeWarning")->isVisibleTo(form_.get()));
        check("a maximum of 0");
    }

    void startUpErrorIsShownAndTheWindowOpens() {
        // A folder at the file's path makes the settings file unreadable; the error names that
        // path with a full stop added.
        QVERIFY(QDir().mkpath(settingsFile_));
        Open();
        QCOMPARE(errors_, QStringList({settingsFile_ + QStringLiteral(" を読み込めません.")}));
        QVERIFY(form_->isVisible());
        QCOMPARE(Memo(), QString());
        QCOMPARE(Edits(), QStringList({"2000", "0.3", "75000", "1000", "0.5", "-1"}));
        // The built-in settings compute, and the indicators and the status bar say so.
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位株"));
        QCOMPARE(Text("StaticText14"), QStringLiteral("申告税"));
        QCOMPARE(Text("SettingsProblem"),
                 QStringLiteral("設定ファイルを読み込めません: 組み込みの設定で計算します"));
        // The status bar names the built-in rules the window computes with after the failed read.
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2002年までの税制・消費税5%"));
        // The name keeps its whole width beside the problem; once the page is applied the
        // problem goes and the name spans the bar.
        auto* problem = Child<QLabel>(*form_, "SettingsProblem");
        auto* name = Child<QLabel>(*form_, "StatusPanel1");
        QVERIFY(problem->isVisible());
        // QTRY_VERIFY retries while events are processed, because the status bar's widths settle
        // only after layout runs.
        QTRY_VERIFY(name->width() >= name->sizeHint().width());
        QVERIFY(problem->width() > 0);
        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        QVERIFY(!problem->isVisible());
        // The integer bound works out as, for a window 800 wide, a name wider than 600.
        QTRY_VERIFY(name->width() > form_->width() * 3 / 4);
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2002年までの税制・消費税5%"));
    }

    // A value that does not convert: the page keeps every text of the file from that key on,
    // the built-in settings compute, and a save writes the file's texts back.
    void startUpConversionErrorKeepsTheFilesTexts() {
        // The file's folder is made first so the write can succeed. The same QFile object is
        // reopened for reading later on.
        QFile file(settingsFile_);
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile_).path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CTAX=8,5 uses a comma, which does not convert, so the error and the problem label both
        // name [RULES] CTAX.
        file.write(
            "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=-1\nMAX=-1\n"
            "BANDS=incl;50000:55\n[STOCK]\nMINI=1\n[RULES]\nTAX=2014\nCTAX=8,5\n");
        file.close();
        Open();
        QCOMPARE(
            errors_,
            QStringList({QStringLiteral("'8,5' は浮動小数点数ではありません（[RULES] CTAX）.")}));
        QCOMPARE(
            Text("SettingsProblem"),
            QStringLiteral("設定ファイルの [RULES] CTAX を読めません: 組み込みの設定で計算します"));
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2002年までの税制・消費税5%"));
        QCOMPARE(Child<QLineEdit>(*form_, "ConsumptionTax")->text(), QStringLiteral("8,5"));
        QCOMPARE(Child<QLineEdit>(*form_, "UnitBands")->text(), QStringLiteral("incl;50000:55"));
        QVERIFY(Child<QRadioButton>(*form_, "TaxRules1")->isChecked());
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位株"));
        // With the built-in settings, "500/1000" still gives the same purchase report as a window
        // with no file.
        PressAll({"Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        QVERIFY(Press(*form_, "Button15"));
        QCOMPARE(Memo(), kPurchaseReport);

        // Button18 applies and then saves. The test asserts that the file's texts come back as
        // whole lines, the failing CTAX included.
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        QVERIFY(Press(*form_, "Button18"));  // its apply fails on the same value
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        for (const char* line : {"BANDS=incl;50000:55\n", "CTAX=8,5\n", "TAX=2014\n", "MINI=1\n"}) {
            QVERIFY2(saved.contains(line), line);
        }
    }

    // The keys type "500/1000": Button5 adds "5", each Button10 "0", Button14 "/", Button1 "1" and
    // Button12 "000". The cursor ends at 8, the end of the text. After Button15 the report
    // replaces the text and the cursor moves to 0.
    void overviewExampleByClicks() {
        Open();
        PressAll({"Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        QCOMPARE(Memo(), QStringLiteral("500/1000"));
        QCOMPARE(MemoWidget()->textCursor().position(), 8);
        QVERIFY(Press(*form_, "Button15"));
        QCOMPARE(errors_, QStringList());
        QCOMPARE(Memo(), kPurchaseReport);
        QCOMPARE(MemoWidget()->textCursor().position(), 0);
        // A key after the report goes on a new line below it; 消去 empties the display.
        QVERIFY(Press(*form_, "Button11"));
        // Button11 appends "00" on a new line after the report.
        QCOMPARE(Memo(), kPurchaseReport + QStringLiteral("00"));
        QVERIFY(Press(*form_, "Button13"));
        QCOMPARE(Memo(), QString());
    }

    // Nine digit keys give "123456789"; Button10, Button11 and Button12 add "0", "00" and "000";
    // Button14 adds "/". That is 16 characters in all.
    void everyKeyAppendsItsCaption() {
        Open();
        PressAll({"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                  "Button8", "Button9", "Button10", "Button11", "Button12", "Button14"});
        QCOMPARE(Memo(), QStringLiteral("123456789000000/"));
    }

    void failedCalculationKeepsTheExpression() {
        Open();
        // "500/" has an empty second number, so the error quotes an empty text and the display
        // keeps the expression.
        PressAll({"Button5", "Button10", "Button10", "Button14", "Button15"});
        QCOMPARE(errors_, QStringList({"'' は整数ではありません."}));
        QCOMPARE(Memo(), QStringLiteral("500/"));
        // The program carries on.
        PressAll({"Button1", "Button12", "Button15"});
        QCOMPARE(Memo(), kPurchaseReport);
    }

    // The values before the bad edit are active; the rest, the flags and the indicators
    // stay as they were.
    void applyWithABadEdit() {
        // The apply stops at Edit3's "abc": Edit1 and Edit2 become active, MaxFee keeps 75000 and
        // the ticked boxes do not reach UseMini or UseWithholding.
        Open();
        SetEdit("Edit1", "3000");
        SetEdit("Edit2", "0.4");
        SetEdit("Edit3", "abc");
        Child<QCheckBox>(*form_, "CheckBox2")->setChecked(true);
        Child<QCheckBox>(*form_, "CheckBox4")->setChecked(true);
        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(errors_, QStringList({"'abc' は浮動小数点数ではありません."}));
        QCOMPARE(Edits(), QStringList({"3000", "0.4", "abc", "1000", "0.5", "-1"}));
        QCOMPARE(Checks(), QList<bool>({true, true, true, true}));
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位株"));
        QCOMPARE(Text("StaticText14"), QStringLiteral("申告税"));
        const tesuro::ActiveSettings& active = form_->activeSettings();
        QCOMPARE(active.UNIT.MinFee, tesuro::MoneyFromText("3000"));
        QCOMPARE(active.UNIT.Rate, 0.4);
        QCOMPARE(active.UNIT.MaxFee, tesuro::MoneyFromText("75000"));
        QVERIFY(!active.UseMini);
        QVERIFY(!active.UseWithholding);

        ShowPage(0);
        Compute({"Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        // A fee of 3000 shows a tax of 150, 5% of it, as the status bar's rules say.
        QVERIFY(Memo().contains(QStringLiteral("手数料:3000 消費税:150\n")));
        QVERIFY(!Memo().contains(QStringLiteral("《ミニ株式》")));
    }

    // 既定値 changes the page only; 変更 makes its values active.
    void defaultsThenComputeThenApply() {
        Open();
        SetEdit("Edit1", "3000");
        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        SetEdit("Edit1", "4000");
        // Button17 puts the built-in texts back on the page only, so the computed fee stays the
        // applied 3000 until Button16 applies the defaults.
        QVERIFY(Press(*form_, "Button17"));
        QCOMPARE(Edits(), QStringList({"2000", "0.3", "75000", "1000", "0.5", "-1"}));

        ShowPage(0);
        Compute({"Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        QVERIFY(Memo().contains(QStringLiteral("手数料:3000 消費税:150\n")));

        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        ShowPage(0);
        // Button13 empties the display first, so the comparison sees only the new report.
        Compute({"Button13", "Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        QCOMPARE(Memo(), kPurchaseReport);
        QCOMPARE(errors_, QStringList());
    }

    void saveThenRestartReadsTheSavedSettingsBack() {
        Open();
        const QStringList saved = {"2500", "0.25", "60000", "800", "0.45", "5000"};
        for (int i = 0; i < 6; ++i) {
            SetEdit(kEdits[i], saved[i]);
        }
        Child<QCheckBox>(*form_, "CheckBox2")->setChecked(true);
        Child<QCheckBox>(*form_, "CheckBox4")->setChecked(true);
        ShowPage(1);
        // Button18 applies as well as saves: the ticked CheckBox2 and CheckBox4 change both
        // indicators straight away.
        QVERIFY(Press(*form_, "Button18"));
        QCOMPARE(errors_, QStringList());
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位/ミニ"));
        QCOMPARE(Text("StaticText14"), QStringLiteral("申告/分離"));
        QVERIFY(QFile::exists(settingsFile_));

        // Opening again replaces the window and reads the file just written at the same path.
        Open();
        QCOMPARE(errors_, QStringList());
        QCOMPARE(Edits(), saved);
        QCOMPARE(Checks(), QList<bool>({true, true, true, true}));
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位/ミニ"));
        QCOMPARE(Text("StaticText14"), QStringLiteral("申告/分離"));
        QCOMPARE(form_->activeSettings().UNIT.MinFee, tesuro::MoneyFromText("2500"));
        // Edit1's text is the UNIT minimum fee and Edit6's is the MINI maximum fee.
        QCOMPARE(form_->activeSettings().MINI.MaxFee, tesuro::MoneyFromText("5000"));
    }

    // Keys reach the keypad from whichever key has the focus; Enter computes rather than
    // pressing the focused key.
    void keyboardPressesTheKeypad() {
        Open();
        QWidget* focused = Child(*form_, "Button7");
        focused->setFocus();
        QTest::keyClicks(focused, QStringLiteral("500/1000"));
        QCOMPARE(Memo(), QStringLiteral("500/1000"));
        // Return computes instead of pressing the focused Button7, which would have added a "7".
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(Memo(), kPurchaseReport);
        QTest::keyClick(focused, Qt::Key_Escape);
        QCOMPARE(Memo(), QString());
        QTest::keyClicks(focused, QStringLiteral("0/0/600/1000"));
        // Keypad Enter arrives with KeypadModifier and also computes.
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(Memo().startsWith(QStringLiteral("【粗売却益の計算結果】\n")));
        QTest::keyClick(focused, Qt::Key_Escape);
        // With Ctrl held a key is not a keypad key.
        QTest::keyClick(focused, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(Memo(), QString());
        QCOMPARE(errors_, QStringList());
    }

    void keysOnTheOptionPageNeverReachTheKeypad() {
        Open();
        // Typing "12" on Button1 puts "12" on the display before the option page is shown.
        QTest::keyClicks(Child(*form_, "Button1"), QStringLiteral("12"));
        ShowPage(1);
        auto* edit = Child<QLineEdit>(*form_, "Edit1");
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("7/"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        // Edit1 started as "2000", so the typed "7/" lands in the edit. Neither Return nor Escape
        // changes it or reaches the keypad.
        QCOMPARE(edit->text(), QStringLiteral("20007/"));
        QTest::keyClicks(Child(*form_, "Button16"), QStringLiteral("3"));
        QTest::keyClick(Child(*form_, "CheckBox1"), Qt::Key_Return);
        QCOMPARE(Memo(), QStringLiteral("12"));
        QCOMPARE(errors_, QStringList());
    }

    // A request the target search must scan for runs apart, the window stays live and its
    // keys wait for the end.
    void slowRequestCanBeCancelled() {
        // UseSlowUnitRate rewrites the settings and reopens the window, so the request below
        // scans.
        Open();
        UseSlowUnitRate();
        QTest::keyClicks(Child(*form_, "Button1"),
                         QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
        QVERIFY(Press(*form_, "Button15"));
        QVERIFY(form_->computing());
        QVERIFY(!AnyRequestKeyEnabled());
        // The progress dialog may appear only after a delay, so the test waits up to 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(ProgressBox() != nullptr && ProgressBox()->isVisible(), 5000);
        // Neither the mouse nor the keyboard reach the keypad meanwhile.
        QTest::mouseClick(Child(*form_, "Button5"), Qt::LeftButton);
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QCOMPARE(Memo(), QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));

        auto* cancel = ProgressBox()->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("中止"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        // After 中止, the test expects the request to end, all its keys to come back and the dialog
        // to be destroyed. The display still holds the typed request.
        QTRY_VERIFY_WITH_TIMEOUT(!form_->computing(), 5000);
        QVERIFY(AllRequestKeysEnabled());
        QCOMPARE(ProgressBox(), nullptr);
        QCOMPARE(Memo(), QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
        QCOMPARE(errors_, QStringList());
        // The next request goes on as usual.
        Compute({"Button13", "Button5", "Button10", "Button10", "Button14", "Button1", "Button12"});
        QVERIFY(Memo().startsWith(QStringLiteral("【購入費用の計算結果】\n")));
    }

    // A target request the searches answer at once is computed in place; one run apart ends
    // with the report the display computes in place.
    void slowRequestEndsWithItsReport() {
        Open();
        QTest::keyClicks(Child(*form_, "Button1"), QStringLiteral("500/1000/10"));
        QVERIFY(Press(*form_, "Button15"));
        // This target is answered at once, so the window is not computing straight after the
        // press.
        QVERIFY(!form_->computing());
        QVERIFY(Memo().startsWith(QStringLiteral("【売却単価の計算結果】\n購入単価:500 ")));

        UseSlowUnitRate();
        const QString expression = QStringLiteral("1000/1/0/1552523");
        // A Display outside the window computes the same expression with the same active settings.
        // Its lines end in CRLF, which the memo shows as LF, hence the replace.
        tesuro::Display reference;
        reference.Append(expression.toStdString());
        QVERIFY(reference.Compute(form_->activeSettings()));
        const QString report =
            QString::fromStdString(reference.text()).replace(QStringLiteral("\r\n"), "\n");

        QVERIFY(Press(*form_, "Button13"));
        QTest::keyClicks(Child(*form_, "Button1"), expression);
        QVERIFY(Press(*form_, "Button15"));
        QVERIFY(form_->computing());
        // The full scan may take long, so the wait allows up to 120 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!form_->computing(), 120000);
        QCOMPARE(errors_, QStringList());
        QCOMPARE(Memo(), report);
        QCOMPARE(MemoWidget()->textCursor().position(), 0);
        QVERIFY(AllRequestKeysEnabled());
        QCOMPARE(ProgressBox(), nullptr);
    }

    // Closing the window cancels its request and waits for it.
    void closingTheWindowEndsItsRequest() {
        Open();
        UseSlowUnitRate();
        QTest::keyClicks(Child(*form_, "Button1"),
                         QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
        QVERIFY(Press(*form_, "Button15"));
        QVERIFY(form_->computing());
        form_->close();
        form_.reset();
        // qWait(0) processes events still queued after the window is gone, so errors they raise
        // are caught too.
        QTest::qWait(0);
        QCOMPARE(errors_, QStringList());
    }

    // Every font of the window names only families the platform has: a family it lacks costs
    // a search for a substitute each time a font is resolved. A list of which it has none
    // stays whole (the platform's own substitutes then apply).
    void fontsNameOnlyInstalledFamilies() {
        Open();
        const QStringList installed = QFontDatabase::families();
        const auto isInstalled = [&](const QString& family) { return installed.contains(family); };
        int checked = 0;
        for (const QWidget* widget : form_->findChildren<QWidget*>()) {
            const QStringList families = widget->font().families();
            // Only widgets with at least one installed family are checked; a list with none
            // installed is skipped rather than failed.
            if (std::any_of(families.begin(), families.end(), isInstalled)) {
                ++checked;
                QVERIFY2(std::all_of(families.begin(), families.end(), isInstalled),
                         qPrintable(widget->objectName() + QLatin1Char(' ') +
                                    families.join(QLatin1Char(','))));
            }
        }
        // The memo's own family is checked only where that font is installed.
        if (installed.contains(QStringLiteral("Noto Sans Mono CJK JP"))) {
            QVERIFY(checked > 0);
            QCOMPARE(Child(*form_, "Memo1")->font().families(),
                     QStringList({QStringLiteral("Noto Sans Mono CJK JP")}));
        }
    }

    // An error escaping any event handler ends in the error box, and the program goes on.
    void theEventDispatchShowsErrors() {
        FailingReceiver receiver;
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the error is already collected when the comparison runs.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(errors_, QStringList({"処理できません."}));
    }

    // Without a test's reporter: the application's modal box, read while it is open.
    void theErrorBox() {
        // An empty reporter brings back the modal box in place of collecting.
        tesuro::SetErrorReporter({});
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::WindowModality modality = Qt::NonModal;
        // ShowErrorBox blocks until its box closes. The zero timer therefore runs inside the box's
        // own event loop, reads it and clicks OK. If no modal box is found, closeAllWindows ends
        // any wait.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                QApplication::closeAllWindows();  // never leave the test waiting
                return;
            }
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            modality = box->windowModality();
            box->button(QMessageBox::Ok)->click();
        });
        tesuro::ShowErrorBox("'abc' は浮動小数点数ではありません");
        QCOMPARE(title, QStringLiteral("Tesuro"));
        // The box adds a full stop to the message it is given.
        QCOMPARE(text, QStringLiteral("'abc' は浮動小数点数ではありません."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(modality, Qt::ApplicationModal);
    }

    // Only the first character counts, and only "." or "," is kept. An empty text or any other
    // separator, such as the Arabic or full-width one, gives ".".
    void decimalSeparatorFromTheLocale_data() {
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<char>("separator");
        QTest::newRow("point") << QStringLiteral(".") << '.';
        QTest::newRow("comma") << QStringLiteral(",") << ',';
        QTest::newRow("first of several") << QStringLiteral(",.") << ',';
        QTest::newRow("none") << QString() << '.';
        QTest::newRow("arabic") << QStringLiteral("\u066B") << '.';
        QTest::newRow("full-width") << QStringLiteral("\uFF0E") << '.';
    }
    void decimalSeparatorFromTheLocale() {
        QFETCH(QString, decimalPoint);
        QFETCH(char, separator);
        QCOMPARE(tesuro::DecimalSeparatorFrom(decimalPoint), separator);
    }

    // Read at start-up and again when Qt reports a change of the locale.
    void decimalSeparatorFollowsTheSystemLocale() {
        // Setting the separator the system does not use shows that opening, and later the
        // LocaleChange event, read the system's again.
        const char system = tesuro::DecimalSeparatorFrom(QLocale::system().decimalPoint());
        const char other = system == ',' ? '.' : ',';
        tesuro::SetDecimalSeparator(other);
        Open();
        QCOMPARE(tesuro::DecimalSeparator(), system);
        tesuro::SetDecimalSeparator(other);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(form_.get(), &change);
        QCOMPARE(tesuro::DecimalSeparator(), system);
    }

  private:
    // Reuses settingsFile_, so calling it again replaces the window with one that reads the same
    // file.
    void Open() { QVERIFY(OpenWindow(form_, settingsFile_)); }

    // A failed press ends this helper with the failing key's name as the message.
    void PressAll(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            QVERIFY2(Press(*form_, key), key);
        }
    }
    // Button15 is the key that computes, pressed after the typed keys.
    void Compute(std::initializer_list<const char*> keys) {
        PressAll(keys);
        QVERIFY(Press(*form_, "Button15"));
    }
    void ShowPage(int index) { Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(index); }
    void SetEdit(const char* name, const QString& text) {
        Child<QLineEdit>(*form_, name)->setText(text);
    }

    // A UNIT fee table whose net gain stays level over the whole search: near that level a
    // target leaves the search nothing to rule out, so it evaluates every candidate.
    void UseSlowUnitRate() {
        // The window is reopened so it reads the rewritten file; that read must raise no error.
        QVERIFY(tesuro::test::WriteLevelGainSettings(settingsFile_));
        Open();
        QCOMPARE(errors_, QStringList());
    }
    // findChild searches the whole window and gives null when no dialog exists, which the tests
    // read as the dialog being gone.
    QProgressDialog* ProgressBox() const { return form_->findChild<QProgressDialog*>(); }
    // True while any of kRequestKeys is enabled; used to check that a running request disabled
    // them all.
    bool AnyRequestKeyEnabled() const {
        return std::any_of(std::begin(kRequestKeys), std::end(kRequestKeys),
                           [&](const char* key) { return Child(*form_, key)->isEnabled(); });
    }
    // True only once every one of kRequestKeys is enabled again.
    bool AllRequestKeysEnabled() const {
        return std::all_of(std::begin(kRequestKeys), std::end(kRequestKeys),
                           [&](const char* key) { return Child(*form_, key)->isEnabled(); });
    }

    // Memo1 is the DisplayMemo that shows the expression and the reports.
    tesuro::DisplayMemo* MemoWidget() const { return Child<tesuro::DisplayMemo>(*form_, "Memo1"); }
    QString Memo() const { return MemoWidget()->text(); }
    QString Text(const char* label) const { return Child<QLabel>(*form_, label)->text(); }
    QStringList Edits() const {
        QStringList texts;
        for (const char* name : kEdits) {
            texts << Child<QLineEdit>(*form_, name)->text();
        }
        return texts;
    }
    QList<bool> Checks() const {
        QList<bool> states;
        for (const char* name : kCheckBoxes) {
            states << Child<QCheckBox>(*form_, name)->isChecked();
        }
        return states;
    }

    // One folder serves every test of this object; init sets a new settingsFile_ in it before each
    // test.
    QTemporaryDir settings_;
    QString settingsFile_;
    // Owns the window; OpenWindow replaces it and cleanup destroys it.
    std::unique_ptr<tesuro::TForm1> form_;
    // Errors collected since init, compared by text.
    QStringList errors_;
};

TESURO_WINDOW_TEST_MAIN(WindowTest)
#include "window_test.moc"
