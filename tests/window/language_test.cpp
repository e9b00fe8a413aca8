/*
 * Checks that the main window shows its texts in the right language. The [VIEW] LANG setting or
 * the desktop picks that language. An English window, its dialogs and its charts must hold no
 * Japanese character, and one-line captions must fit their controls in both languages. Switching
 * at run time, and back again, must give back every Japanese text. The anonymous-namespace helpers
 * collect each text a widget tree or chart shows, tagged with where it is. They filter those texts
 * through the Japanese character class, or measure captions against the width the style gives
 * their contents. init and cleanup run around every test and leave the desktop and the language in
 * use as Japanese, so each test starts from the same state.
 */
#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>

#include "calculator/request.h"
#include "main/chart_page.h"
#include "main/compute_runner.h"
#include "main/display_memo.h"
#include "main/fee_table_editor.h"
#include "main/first_start.h"
#include "main/fitted_label.h"
#include "main/form1.h"
#include "main/journal_tab.h"
#include "main/journal_window.h"
#include "main/journal_year_chart.h"
#include "main/progress_box.h"
#include "main/question_box.h"
#include "main/translations.h"
#include "window_test_support.h"

namespace {

using tesuro::Language;
using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::FreshSettingsFile;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

// Kana, kanji, the CJK punctuation (the ideographic space among them) and the full-width forms.
const QRegularExpression kJapanese(QStringLiteral(
    "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));

// Every text a widget shows or names, each with where it is.
using Texts = QList<std::pair<QString, QString>>;

// Takes the tag from the object name, or else the class name, so unnamed widgets of one class
// share a tag. Only one branch of the qobject_cast chain runs per widget; the FittedLabel check is
// outside it, so a fitted label adds both its shown text and its full text.
void AddTexts(const QWidget& widget, Texts& texts) {
    const QString at = widget.objectName().isEmpty()
                           ? QString::fromLatin1(widget.metaObject()->className())
                           : widget.objectName();
    // Empty texts are dropped; each entry is tagged as "<where> <what>", for example
    // "ViewLanguage0 text", which is the exact key JapaneseIn exempts.
    const auto add = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) {
            texts.append({at + QLatin1Char(' ') + QLatin1String(what), text});
        }
    };
    add("tooltip", widget.toolTip());
    add("accessible name", widget.accessibleName());
    // The title only counts for windows, dialogs included, since a child widget's title is never
    // shown.
    if (widget.isWindow()) {
        add("title", widget.windowTitle());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        add("text", label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        add("text", button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        add("title", group->title());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        add("text", edit->text());
        add("placeholder", edit->placeholderText());
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
        add("text", memo->toPlainText());
    } else if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < box->count(); ++i) {
            add("item", box->itemText(i));
        }
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            add("tab", tabs->tabText(i));
        }
    }
    // Checking the full text keeps a shortened caption from hiding a Japanese original.
    if (const auto* fitted = dynamic_cast<const tesuro::FittedLabel*>(&widget)) {
        add("full text", fitted->fullText());
    }
}

// The widget and all its children, dialogs included.
Texts TextsOf(const QWidget& top) {
    Texts texts;
    AddTexts(top, texts);
    // findChildren searches recursively, so nested widgets and dialogs parented under top are
    // included; the order follows the object tree, which the whole-list comparison in
    // theLanguageSwitchesWithoutARestart depends on.
    for (const QWidget* child : top.findChildren<QWidget*>()) {
        AddTexts(*child, texts);
    }
    return texts;
}

// The chart's own texts: its title, the axes', the series' names and the texts laid on it.
Texts TextsOf(const QChart& chart) {
    Texts texts;
    // Unlike AddTexts, this keeps empty texts; they cannot match kJapanese, so JapaneseIn ignores
    // them.
    texts.append({QStringLiteral("chart title"), chart.title()});
    for (const QAbstractAxis* axis : chart.axes()) {
        texts.append({QStringLiteral("axis"), axis->titleText()});
    }
    for (const QAbstractSeries* series : chart.series()) {
        texts.append({QStringLiteral("series"), series->name()});
    }
    // Scans every item in the chart's scene, and dynamic_cast is needed because QGraphicsItem is
    // not a QObject.
    for (const QGraphicsItem* item : chart.scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            texts.append({QStringLiteral("chart text"), text->text()});
        }
    }
    return texts;
}

// The Japanese texts among them; the language's own name on its radio stays.
QStringList JapaneseIn(const Texts& texts) {
    QStringList found;
    for (const auto& [at, text] : texts) {
        // The exemption is an exact match on the tag, so renaming the ViewLanguage0 radio would
        // make its Japanese language name count as a finding.
        if (text.contains(kJapanese) && !(at == QStringLiteral("ViewLanguage0 text"))) {
            found << at + QStringLiteral(": ") + text;
        }
    }
    return found;
}

// The width a control has for its caption: a label's contents, a button's contents beside its
// indicator or inside its bevel.
int CaptionRoom(const QWidget& widget) {
    // initFrom copies the widget's rectangle, font, state and direction, which the style's
    // sub-element rectangles are computed from.
    QStyleOptionButton option;
    option.initFrom(&widget);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        option.text = button->text();
    }
    QStyle* style = widget.style();
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr) {
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, &widget).width();
    }
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr) {
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, &widget).width();
    }
    if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
        // With integer division, 2 * m / 2 is m, so a button margin of 6 takes 6 pixels off the
        // contents width.
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, &widget).width() -
               2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, &widget) / 2;
    }
    // Anything that is not one of the three button kinds is taken to be a QLabel; ClippedIn only
    // calls this for labels or those buttons.
    const auto& label = static_cast<const QLabel&>(widget);
    // QLabel's indent defaults to -1, so it is clamped to 0: contents 100 wide with margin 2 and
    // indent -1 leave 100 - 4 - 0 = 96.
    return label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
}

// The captions wider than their control, among the one-line plain captions a window shows.
QStringList ClippedIn(const QWidget& top) {
    QStringList clipped;
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        QString text;
        // Wrapped, rich-text and fitted labels are skipped because they reflow or shorten their
        // text instead of clipping it.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                dynamic_cast<const tesuro::FittedLabel*>(label) != nullptr) {
                continue;
            }
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // Only push, check and radio buttons are measured; tool buttons and any other kind are
            // skipped.
            if (qobject_cast<const QPushButton*>(button) == nullptr &&
                qobject_cast<const QCheckBox*>(button) == nullptr &&
                qobject_cast<const QRadioButton*>(button) == nullptr) {
                continue;
            }
            text = button->text();
            // The mnemonic marker is not drawn, so it must not count toward the measured width.
            text.remove(QLatin1Char('&'));
        } else {
            continue;
        }
        // The status bar's problem panel holds a whole message cut at the bar's edge, by design.
        if (text.isEmpty() || !widget->isVisibleTo(&top) ||
            widget->objectName() == QStringLiteral("SettingsProblem")) {
            continue;
        }
        // Each line of a multi-line caption is measured on its own against the same room, using
        // the widget's own font.
        const QFontMetrics metrics(widget->font());
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const int width = metrics.horizontalAdvance(line);
            if (width > CaptionRoom(*widget)) {
                // A finding reads like "Button16 'Apply': 52 > 40": the object name, the line, its
                // width, then the room.
                clipped << QStringLiteral("%1 '%2': %3 > %4")
                               .arg(widget->objectName(), line)
                               .arg(width)
                               .arg(CaptionRoom(*widget));
            }
        }
    }
    return clipped;
}

}  // namespace

// A list of findings that should be empty, printed in full when it is not.
#define EXPECT_NONE(findings)                                                    \
    do {                                                                         \
        const QStringList found = (findings);                                    \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n")))); \
    } while (false)

// Window tests for languages. Each test opens its own TForm1 in form_ on a fresh settings file,
// with the desktop's language replaced by a fixed value.
class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Errors are collected before any window opens, so settings problems reported on opening
        // land in errors_.
        CollectErrors(errors_);
        QVERIFY(settings_.isValid());
        settingsFile_ = FreshSettingsFile(settings_);
        // Tests that never set the desktop expect a Japanese one.
        SetDesktop(Language::Japanese);
    }
    void cleanup() {
        // The window is destroyed first, then the question asker, error collection and language
        // are reset, so an English switch in one test does not leak into the next.
        form_.reset();
        tesuro::SetQuestionAsker({});
        StopCollectingErrors();
        SetDesktop(Language::Japanese);
        tesuro::UseLanguage(Language::Japanese);
    }

    // [VIEW] LANG chooses; any other text, none included, follows the desktop.
    void theDesktopsLanguageUnlessTheSettingsChoose_data() {
        // A null lang writes no LANG line at all; the rows show that case and blanks do not matter
        // and that an unknown code like fr falls back to the desktop.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("englishDesktop");
        QTest::addColumn<bool>("english");
        QTest::newRow("none, English desktop") << QString() << true << true;
        QTest::newRow("none, Japanese desktop") << QString() << false << false;
        QTest::newRow("ja, English desktop") << QStringLiteral("ja") << true << false;
        QTest::newRow("en, Japanese desktop") << QStringLiteral("en") << false << true;
        QTest::newRow("EN with blanks") << QStringLiteral(" EN ") << false << true;
        QTest::newRow("fr, English desktop") << QStringLiteral("fr") << true << true;
        QTest::newRow("fr, Japanese desktop") << QStringLiteral("fr") << false << false;
    }
    void theDesktopsLanguageUnlessTheSettingsChoose() {
        QFETCH(QString, lang);
        QFETCH(bool, englishDesktop);
        QFETCH(bool, english);
        // isNull, not isEmpty, separates the rows without a LANG line from a written one.
        if (!lang.isNull()) {
            QVERIFY(WriteSettings("[VIEW]\nLANG=" + lang.toUtf8() + "\n"));
        }
        SetDesktop(englishDesktop ? Language::English : Language::Japanese);
        QVERIFY(OpenWindow(form_, settingsFile_));
        QCOMPARE(errors_, QStringList());
        const Language expected = english ? Language::English : Language::Japanese;
        // Both the window's settings and the global language in use must agree with the expected
        // language.
        QVERIFY(form_->activeSettings().language == expected);
        QVERIFY(tesuro::LanguageInUse() == expected);
        QCOMPARE(Text("Button16"), english ? QStringLiteral("Apply") : QStringLiteral("変更"));
        QCOMPARE(Text("StaticText14"),
                 english ? QStringLiteral("Declared tax") : QStringLiteral("申告税"));
    }

    // Every page and dialog of an English window, and the chart of a request, without a
    // Japanese character.
    void anEnglishWindowShowsNoJapanese() {
        // A settings problem, a table in use and a chart: the texts that show only then.
        QVERIFY(WriteSettings("[RULES]\nCTAX=abc\n"));
        SetDesktop(Language::English);
        QVERIFY(OpenWindow(form_, settingsFile_));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(!errors_[0].contains(kJapanese), qPrintable(errors_[0]));
        // Cleared so the later error checks see only what happens after opening.
        errors_.clear();
        EXPECT_NONE(JapaneseIn(TextsOf(*form_)));
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        Child<QLineEdit>(*form_, "ConsumptionTax")->setText(QStringLiteral("10"));
        // A unit-band table of "*:0" puts a table in use, whose texts show only then.
        Child<QLineEdit>(*form_, "UnitBands")->setText(QStringLiteral("*:0"));
        pages->setCurrentIndex(2);
        QVERIFY(Press(*form_, "RulesApply"));
        TypeAndCompute("500/1000/10");
        pages->setCurrentIndex(3);
        auto* chartPage = form_->findChild<tesuro::ChartPage*>();
        QVERIFY(chartPage != nullptr);
        // Drawing finishes asynchronously, so the test waits until the title shows the request
        // before reading chart texts.
        QTRY_VERIFY(!form_->drawingChart());
        QTRY_COMPARE(chartPage->chart()->title(), QStringLiteral("500/1000/10"));
        QCOMPARE(errors_, QStringList());

        Texts texts = TextsOf(*form_);
        texts << TextsOf(*chartPage->chart());
        texts.append({QStringLiteral("hover"), chartPage->chartView()->hoverText()});
        // Guards against a collection that gathered almost nothing and so passed trivially.
        QVERIFY(texts.size() > 100);
        EXPECT_NONE(JapaneseIn(texts));

        // An empty chart says what draws one.
        tesuro::ChartPage empty;
        // A page outside any window, whose chart has not drawn a request yet.
        EXPECT_NONE(JapaneseIn(TextsOf(*empty.chart())));

        tesuro::FirstStartDialog firstStart(form_.get());
        EXPECT_NONE(JapaneseIn(TextsOf(firstStart)));

        pages->setCurrentIndex(2);
        QVERIFY(Press(*form_, "MiniBandsEdit"));
        auto* editor = form_->findChild<tesuro::FeeTableEditor*>();
        QVERIFY(editor != nullptr);
        EXPECT_NONE(JapaneseIn(TextsOf(*editor)));
        editor->LoadExample(3);  // rows, a closing step and the plan's own items
        EXPECT_NONE(JapaneseIn(TextsOf(*editor)));
        editor->reject();

        // Built only so its texts can be read; it is never shown.
        tesuro::ProgressBox progress(
            1000, [] { return std::int64_t{10}; }, form_.get());
        EXPECT_NONE(JapaneseIn(TextsOf(progress)));

        Texts asked;
        tesuro::SetQuestionAsker([&](QWidget*, const QString& text, const QStringList& answers) {
            asked.append({QStringLiteral("question"), text});
            for (const QString& answer : answers) {
                asked.append({QStringLiteral("answer"), answer});
            }
            return 2;  // キャンセル
        });
        // The asker's answer at index 2 makes the close return false, and it records the question
        // and three answers, four entries.
        QVERIFY(!form_->close());  // the table is applied, not saved
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].second, QStringLiteral("The settings have unsaved changes. Save them?"));
        EXPECT_NONE(JapaneseIn(asked));

        // Qt's own texts are its English ones.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));

        // The journal window, on a journal of its own in the test's home.
        auto* journal = form_->findChild<tesuro::JournalTab*>(QStringLiteral("JournalTab"));
        QVERIFY(journal != nullptr);
        // Opens the journal window from its tab; its texts and its year chart are checked after it
        // exists.
        journal->OpenWindow();
        QVERIFY(journal->journalWindow() != nullptr);
        EXPECT_NONE(JapaneseIn(TextsOf(*journal->journalWindow())));
        // The year's chart: its series and its months.
        const QChart& year = *journal->journalWindow()->yearChart()->chart();
        Texts yearTexts = TextsOf(year);
        for (QAbstractAxis* axis : year.axes(Qt::Horizontal)) {
            if (auto* months = qobject_cast<QBarCategoryAxis*>(axis)) {
                for (const QString& month : months->categories()) {
                    yearTexts.append({QStringLiteral("month"), month});
                }
            }
        }
        // Exactly twelve month categories prove the horizontal category axis was found before the
        // months are checked.
        QCOMPARE(std::count_if(yearTexts.begin(), yearTexts.end(),
                               [](const auto& t) { return t.first == QStringLiteral("month"); }),
                 12);
        EXPECT_NONE(JapaneseIn(yearTexts));
        journal->journalWindow()->close();
    }

    // A request that fails apart from the window says why in the settings' language.
    void aFailedRequestInTheSettingsLanguage() {
        // The same parsed request runs once per language, with no window, and only
        // settings.language changes between runs.
        const std::optional<tesuro::Request> request =
            tesuro::ParseRequest("99999999999999999999/99999999999999999999");
        QVERIFY(request.has_value());
        tesuro::ActiveSettings settings = tesuro::DefaultActiveSettings();
        const tesuro::CancelToken cancel;
        const std::pair<Language, const char*> cases[] = {
            {Language::Japanese, "'99999999999999999999' は浮動小数点数ではありません"},
            {Language::English, "'99999999999999999999' is not a number"},
        };
        for (const auto& [language, message] : cases) {
            settings.language = language;
            const tesuro::ComputeOutcome outcome = tesuro::RunCatching(*request, settings, cancel);
            QVERIFY(outcome.kind == tesuro::ComputeOutcome::Kind::Failed);
            // The exact message must follow the settings' language, not the language in use.
            QCOMPARE(QString::fromStdString(outcome.message), QString::fromUtf8(message));
        }
    }

    // One-line captions fit their controls on every page, in both languages.
    void noCaptionIsClipped_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Japanese") << false;
        QTest::newRow("English") << true;
    }
    void noCaptionIsClipped() {
        QFETCH(bool, english);
        SetDesktop(english ? Language::English : Language::Japanese);
        QVERIFY(OpenWindow(form_, settingsFile_));
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        // Each page is made current first, because ClippedIn skips widgets that are not visible.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            EXPECT_NONE(ClippedIn(*pages->widget(i)));
        }
        // Today's rules with a table, and a settings problem beside them.
        Click("TaxRules1");
        Child<QLineEdit>(*form_, "UnitBands")->setText(QStringLiteral("*:0"));
        Click("CheckBox4");
        pages->setCurrentIndex(2);
        QVERIFY(Press(*form_, "RulesApply"));
        QCOMPARE(errors_, QStringList());
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            EXPECT_NONE(ClippedIn(*pages->widget(i)));
        }
        EXPECT_NONE(ClippedIn(*Child(*form_, "StatusBar1")));
        // The dialogs, as they lay themselves out.
        tesuro::FirstStartDialog firstStart(form_.get());
        // Dialogs are shown and exposed before measuring, so their layouts have given each control
        // its final width.
        firstStart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&firstStart));
        EXPECT_NONE(ClippedIn(firstStart));
        pages->setCurrentIndex(2);
        QVERIFY(Press(*form_, "UnitBandsEdit"));
        auto* editor = form_->findChild<tesuro::FeeTableEditor*>();
        QVERIFY(editor != nullptr && QTest::qWaitForWindowExposed(editor));
        EXPECT_NONE(ClippedIn(*editor));
        editor->reject();
    }

    // The rules page's radios switch the running window, marked as unsaved work; Japanese again
    // gives back every text as it was.
    void theLanguageSwitchesWithoutARestart() {
        QVERIFY(OpenWindow(form_, settingsFile_));
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(2);
        // A snapshot of every Japanese text on the rules page; the end of the test compares
        // against it, order included.
        const Texts japanese = TextsOf(*form_);
        // Qt's own translated text, kept so the switch back can be checked against it.
        const QString qtUndo = QCoreApplication::translate("QLineEdit", "&Undo");

        Click("ViewLanguage1");
        QVERIFY(form_->activeSettings().language == Language::English);
        QCOMPARE(Text("RulesApply"), QStringLiteral("Apply"));
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("Rules until 2002 · consumption tax 5%"));
        QCOMPARE(Text("CheckBox4"), QStringLiteral("Withholding tax"));
        // The asterisk marks the language choice as unsaved work.
        QCOMPARE(pages->tabText(2), QStringLiteral("rules*"));
        EXPECT_NONE(JapaneseIn(TextsOf(*form_)));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
        // A report in English, and a failure in English.
        TypeAndCompute("500/1000");
        QCOMPARE(Memo(), QStringLiteral("[Purchase cost]\n"
                                        "Buy price:500 Shares:1000\n"
                                        "<Unit shares>\n"
                                        "Fee:2000 Consumption tax:100\n"
                                        "Purchase cost:502100\n"));
        // A paste that types nothing says why, and the expression forms, in English.
        QGuiApplication::clipboard()->setText(QStringLiteral("500x100"));
        // The clipboard holds "500x100", and Ctrl+V on Button1 pastes nothing; the English tooltip
        // must say why.
        QTest::keyClick(Child(*form_, "Button1"), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(
                     QStringLiteral("Not pasted: 'x' stands between the digits\nExpression forms")),
                 qPrintable(QToolTip::text()));
        EXPECT_NONE(JapaneseIn({{QStringLiteral("tooltip"), QToolTip::text()}}));
        QToolTip::hideText();
        // A bad value makes the apply report an English error. It is then set back to 2000 so the
        // save that follows has valid settings.
        Child<QLineEdit>(*form_, "Edit1")->setText(QStringLiteral("abc"));
        pages->setCurrentIndex(2);
        QVERIFY(Press(*form_, "RulesApply"));
        QCOMPARE(errors_, QStringList({QStringLiteral("'abc' is not a number.")}));
        Child<QLineEdit>(*form_, "Edit1")->setText(QStringLiteral("2000"));

        // Saved, the choice stays: the next start is English.
        QVERIFY(Press(*form_, "RulesSave"));
        // Saving clears the unsaved mark.
        QCOMPARE(pages->tabText(2), QStringLiteral("rules"));
        // Reopening reads the saved file, so the new window starts in English. pages is fetched
        // again because the old window was destroyed.
        QVERIFY(OpenWindow(form_, settingsFile_));
        QVERIFY(form_->activeSettings().language == Language::English);
        pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(2);

        Click("ViewLanguage0");
        QVERIFY(form_->activeSettings().language == Language::Japanese);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), qtUndo);
        // Without this reset the comparison would differ only by the unsaved mark on the rules
        // tab.
        pages->setTabText(2, QStringLiteral("rules"));  // the mark of the unsaved choice
        QCOMPARE(TextsOf(*form_), japanese);

        // Automatic follows the desktop at once; an indicator whose flags are both off keeps its
        // caption, in the new language.
        Click("CheckBox1");
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(Text("StaticText13"), QStringLiteral("単位株"));
        SetDesktop(Language::English);
        // ViewLanguage2 is automatic, so it takes the English desktop set just before at once.
        Click("ViewLanguage2");
        QVERIFY(form_->activeSettings().language == Language::English);
        QCOMPARE(Text("RulesApply"), QStringLiteral("Apply"));
        QCOMPARE(Text("StaticText13"), QStringLiteral("Unit"));
    }

  private:
    static void SetDesktop(Language language) {
        // Replaces the desktop-language lookup with one that always returns the given language.
        tesuro::SetDesktopLanguage([language] { return language; });
    }
    // Creates the settings directory if needed and replaces the file with a registration section
    // followed by the text. It returns false if the file cannot be opened or the write is short.
    bool WriteSettings(const QByteArray& text) {
        QDir().mkpath(QFileInfo(settingsFile_).path());
        QFile file(settingsFile_);
        const QByteArray whole = "[RegStatus]\nRegistered=1\n" + text;
        return file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size();
    }
    // On its page.
    void Click(const char* name) {
        // Makes the button's page current first, so the click lands on a visible control.
        auto* button = Child<QAbstractButton>(*form_, name);
        QVERIFY2(button != nullptr, name);
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->widget(i)->isAncestorOf(button)) {
                pages->setCurrentIndex(i);
            }
        }
        // The click lands 4 pixels from the left edge at half height, within the left end of the
        // button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    void TypeAndCompute(const QString& request) {
        // Switches to the first page and presses Button13 before typing; each character is sent as
        // its Latin-1 key, and Button15 runs the computation.
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
        QVERIFY(Press(*form_, "Button13"));
        for (const QChar c : request) {
            QTest::keyClick(form_.get(), c.toLatin1());
        }
        QVERIFY(Press(*form_, "Button15"));
    }
    QString Text(const char* name) const {
        // A missing widget, or one that is neither a label nor a button, gives "(no <name>)", so a
        // comparison fails showing the name.
        const QWidget* widget = Child(*form_, name);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            return label->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            return button->text();
        }
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    QString Memo() const { return Child<tesuro::DisplayMemo>(*form_, "Memo1")->text(); }

    // Messages gathered between CollectErrors in init and StopCollectingErrors in cleanup; tests
    // compare or clear it.
    QStringList errors_;
    // A temporary directory that holds each test's settings file; isValid is checked in init.
    QTemporaryDir settings_;
    QString settingsFile_;
    // The window under test; OpenWindow replaces it, and cleanup destroys it.
    std::unique_ptr<tesuro::TForm1> form_;
};

TESURO_WINDOW_TEST_MAIN(LanguageTest)
#include "language_test.moc"
