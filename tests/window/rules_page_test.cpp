#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>
#include <memory>

#include "engine/fee_table.h"
#include "main/display_memo.h"
#include "main/error_box.h"
#include "main/fee_table_editor.h"
#include "main/form1.h"
#include "main/question_box.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::FreshSettingsFile;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

const char* const kBandTable =
    "50000:50;100000:90;200000:105;500000:250;1000000:487;1500000:582;30000000:921;*:973";

constexpr int kRulesPage = 2;

}  // namespace

class RulesPageTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        CollectErrors(errors_);
        QVERIFY(settings_.isValid());
        settingsFile_ = FreshSettingsFile(settings_);
    }
    void cleanup() {
        form_.reset();
        StopCollectingErrors();
    }

    // The page's controls carry the settings both ways: apply, the defaults, save and load.
    void controlsFillTheSettingsAndBack() {
        Open();
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        QCOMPARE(pages->count(), 5);
        QCOMPARE(pages->tabText(kRulesPage), QStringLiteral("rules"));
        QCOMPARE(pages->tabText(1), QStringLiteral("option"));
        ShowPage(kRulesPage);
        QCOMPARE(PageState(), QStringList({"2003", "10", "1", "", ""}));

        Click("TaxRules1");
        SetEdit("ConsumptionTax", "8");
        Click("TickGrid2");
        SetEdit("UnitBands", kBandTable);
        SetEdit("MiniBands", "*:0");
        QVERIFY(Child<QRadioButton>(*form_, "UnitBandsTable")->isChecked());
        QVERIFY(Press(*form_, "RulesApply"));
        QCOMPARE(errors_, QStringList());
        const tesuro::ActiveSettings& active = form_->activeSettings();
        QVERIFY(active.Rules.tax == tesuro::TaxRules::Of2014);
        QCOMPARE(active.Rules.consumptionTaxRate, 8.0);
        QVERIFY(active.Rules.tick == tesuro::TickGrid::Topix500);
        QVERIFY(active.UNIT.Bands == tesuro::FeeTableFromText(kBandTable));
        QVERIFY(active.MINI.Bands == tesuro::FeeTableFromText("*:0"));
        // Both pages apply together: the option page's edits are active too.
        QCOMPARE(active.UNIT.MinFee, tesuro::Money::FromYen(2000));

        const tesuro::ActiveSettings applied = active;
        QVERIFY(Press(*form_, "RulesDefaults"));
        QCOMPARE(PageState(), QStringList({"2003", "10", "1", "", ""}));
        QVERIFY(Child<QRadioButton>(*form_, "UnitBandsRates")->isChecked());
        QVERIFY(form_->activeSettings() == applied);

        Click("TaxRules1");
        Click("TickGrid1");
        SetEdit("UnitBands", kBandTable);
        Click("MiniBandsRates");  // the three edits: the table text goes
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(errors_, QStringList());
        const QStringList saved = PageState();
        QCOMPARE(saved, QStringList({"2014", "10", "STD", kBandTable, ""}));
        const tesuro::ActiveSettings savedActive = form_->activeSettings();

        Open();
        QCOMPARE(PageState(), saved);
        QVERIFY(form_->activeSettings() == savedActive);
        QCOMPARE(errors_, QStringList());
    }

    // The captions and the indicators follow the rules that are active, not the radio button.
    void captionsSwitchOnlyOnApply() {
        Open();
        ShowPage(kRulesPage);
        const QString credit2003 = Text("StatusPanel1");
        QCOMPARE(credit2003, QStringLiteral("2002年までの税制・消費税5%"));
        Click("TaxRules1");
        QCOMPARE(Captions(), QStringList({"申告税", "源泉分離課税", "申告税", credit2003}));
        QVERIFY(Press(*form_, "RulesApply"));
        QCOMPARE(Captions(),
                 QStringList({"課税口座", "NISA", "課税口座", "2014年以降の税制・消費税10%"}));
        SetEdit("ConsumptionTax", "8");
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2014年以降の税制・消費税10%"));
        // The option page's own 変更 applies the rules page too.
        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2014年以降の税制・消費税8%"));

        ShowPage(kRulesPage);
        Click("TaxRules0");
        QCOMPARE(Captions()[0], QStringLiteral("課税口座"));
        QVERIFY(Press(*form_, "RulesApply"));
        QCOMPARE(Captions(), QStringList({"申告税", "源泉分離課税", "申告税", credit2003}));
        QCOMPARE(errors_, QStringList());
    }

    // The editor's rows make a text the settings read back to the same table; every example
    // and the table the editor opens with go round unchanged.
    void editorTextReadsBackToTheSameRows() {
        const auto& examples = tesuro::FeeTableExamples();
        for (std::size_t i = 0; i < examples.size(); ++i) {
            const std::optional<tesuro::FeeTable> table =
                tesuro::FeeTableFromText(examples[i].text);
            tesuro::FeeTableEditor editor(QString(), QString(), tesuro::TaxRules::Of2014, 10.0,
                                          nullptr);
            editor.LoadExample(static_cast<int>(i));
            QVERIFY2(editor.acceptable(), examples[i].name);
            QVERIFY2(tesuro::FeeTableFromText(editor.tableText().toStdString()) == table,
                     examples[i].name);
            tesuro::FeeTableEditor reopened(QString(), editor.tableText(), tesuro::TaxRules::Of2014,
                                            10.0, nullptr);
            QCOMPARE(reopened.tableText(), editor.tableText());
        }
        // Every charge form and a step, typed into new rows, and kept in increasing order.
        tesuro::FeeTableEditor editor(QString(), QString(), tesuro::TaxRules::Of2003, 10.0,
                                      nullptr);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        for (int i = 0; i < 3; ++i) {
            editor.AddRow();
        }
        Type(editor, "Upper0", "200000");
        Type(editor, "Fixed0", "300");
        Type(editor, "Rate0", "0.1");
        Type(editor, "Upper1", "300000");
        Type(editor, "Fixed1", "400");
        Type(editor, "Rate2", "0.25");
        Type(editor, "Upper2", "100000");
        // The upper's editing ends: the rows sort, and the focus goes with its row.
        Child(editor, "Fixed2")->setFocus();
        QCOMPARE(Child<QLineEdit>(editor, "Upper0")->text(), QStringLiteral("100000"));
        QCOMPARE(Child<QLineEdit>(editor, "Upper2")->text(), QStringLiteral("300000"));
        QVERIFY(editor.focusWidget() == Child(editor, "Fixed0"));
        QTest::mouseClick(Child<QCheckBox>(editor, "UseStep"), Qt::LeftButton);
        Type(editor, "StepSize", "100000");
        Type(editor, "StepFee", "50");
        QVERIFY(editor.acceptable());
        QCOMPARE(editor.tableText(),
                 QStringLiteral("100000:0.25%;200000:0.1%+300;300000:400;+100000:50"));
        // The preview charges the table: 0.25 % of 80,000 yen, its 5 % tax rounded to even.
        Type(editor, "PreviewAmount", "80000");
        QCOMPARE(Text(editor, "Preview"), QStringLiteral("手数料 200円　消費税 10円"));
    }

    // A plan's own items (incl, min, max) have no cells yet: editing the rows keeps them, also
    // in a table the settings could not read, and the preview splits the tax-included charge.
    void editorKeepsThePlansItems() {
        tesuro::FeeTableEditor editor(QString(),
                                      QStringLiteral("incl;min:100;100000:50;*:90;max:500"),
                                      tesuro::TaxRules::Of2014, 10.0, nullptr);
        editor.show();
        Type(editor, "Fixed0", "60");
        QVERIFY(editor.acceptable());
        QCOMPARE(editor.tableText(), QStringLiteral("incl;min:100;100000:60;*:90;max:500"));
        // 60 yen raised to the minimum of 100, tax-included at 10 %: 91 + 9.
        Type(editor, "PreviewAmount", "1000");
        QCOMPARE(Text(editor, "Preview"), QStringLiteral("手数料 91円　消費税 9円"));

        tesuro::FeeTableEditor broken(QString(), QStringLiteral("incl;100000:5x;+1000:10;max:500"),
                                      tesuro::TaxRules::Of2014, 10.0, nullptr);
        broken.show();
        QVERIFY(!OkKey(broken)->isEnabled());
        QVERIFY(Child<QCheckBox>(broken, "UseStep")->isChecked());
        Type(broken, "Fixed0", "50");
        QVERIFY(OkKey(broken)->isEnabled());
        QCOMPARE(broken.tableText(), QStringLiteral("incl;100000:50;+1000:10;max:500"));
    }

    // What is not a number is marked at once and OK waits for it.
    void badCellDisablesOk() {
        const struct {
            const char* cell;
            const char* text;
            const char* marked;
        } cases[] = {
            {"Upper0", "abc", "Upper0"},    {"Upper0", "1;*:0", "Upper0"},
            {"Fixed0", "50円", "Fixed0"},   {"Rate0", "0.1%", "Rate0"},
            {"Fixed0", "", "Fixed0"},        // neither a fee nor a rate
            {"Upper0", "300000", "Upper1"},  // not above the row before
            {"Upper1", "", "Upper1"},        // 上限なし before the last row
        };
        for (const auto& bad : cases) {
            tesuro::FeeTableEditor editor(QString(), QStringLiteral("100000:50;200000:70;*:90"),
                                          tesuro::TaxRules::Of2014, 10.0, nullptr);
            editor.show();
            QVERIFY(OkKey(editor)->isEnabled());
            Type(editor, bad.cell, bad.text);
            QVERIFY2(!OkKey(editor)->isEnabled(), bad.text);
            QVERIFY2(!editor.acceptable(), bad.text);
            QVERIFY2(Child<QLineEdit>(editor, bad.marked)->property("invalid").toBool(), bad.text);
        }
        tesuro::FeeTableEditor editor(QString(), QStringLiteral("100000:50"),
                                      tesuro::TaxRules::Of2014, 10.0, nullptr);
        editor.show();
        QTest::mouseClick(Child<QCheckBox>(editor, "UseStep"), Qt::LeftButton);
        Type(editor, "StepSize", "0");
        Type(editor, "StepFee", "10");
        QVERIFY(!OkKey(editor)->isEnabled());
        Type(editor, "StepSize", "50000");
        QVERIFY(OkKey(editor)->isEnabled());
        QCOMPARE(editor.tableText(), QStringLiteral("100000:50;+50000:10"));
    }

    // A table the settings could not read opens as its rows, the faulty cell marked; one
    // longer than the settings file can hold keeps OK disabled.
    void editorShowsWhatItCannotRead() {
        tesuro::FeeTableEditor broken(QString(), QStringLiteral("100000:50;50000:7x;*:1.5%+10"),
                                      tesuro::TaxRules::Of2014, 10.0, nullptr);
        broken.show();
        QCOMPARE(Child<QLineEdit>(broken, "Upper0")->text(), QStringLiteral("100000"));
        QCOMPARE(Child<QLineEdit>(broken, "Fixed1")->text(), QStringLiteral("7x"));
        QCOMPARE(Child<QLineEdit>(broken, "Rate2")->text(), QStringLiteral("1.5"));
        QCOMPARE(Child<QLineEdit>(broken, "Fixed2")->text(), QStringLiteral("10"));
        QVERIFY(Child<QLineEdit>(broken, "Fixed1")->property("invalid").toBool());
        QVERIFY(!OkKey(broken)->isEnabled());

        tesuro::FeeTableEditor rates(QString(), QStringLiteral("100000:50;*:150%"),
                                     tesuro::TaxRules::Of2014, 10.0, nullptr);
        rates.show();
        QVERIFY(!OkKey(rates)->isEnabled());
        QVERIFY(Text(rates, "Problem").startsWith(QStringLiteral("2行目では表になりません")));

        // The row named as the settings name it, by its item in the table's text; the cell at
        // fault marked. The plan's bounds and a charge finer than the ten-thousandth of a
        // yen are marked where they are typed.
        tesuro::FeeTableEditor items(QString(), QStringLiteral("incl;min:1;*:101%"),
                                     tesuro::TaxRules::Of2014, 10.0, nullptr);
        items.show();
        QVERIFY(Text(items, "Problem").startsWith(QStringLiteral("3行目では表になりません")));
        QVERIFY(Child<QLineEdit>(items, "Rate0")->property("invalid").toBool());
        QVERIFY(!Child<QLineEdit>(items, "MinCharge")->property("invalid").toBool());
        for (const char* text :
             {"max:-1;*:100", "min:0.00001;*:0", "min:-1;*:100", "incl;min:922337203685477;*:1"}) {
            tesuro::FeeTableEditor bound(QString(), QString::fromLatin1(text),
                                         tesuro::TaxRules::Of2014, 10.0, nullptr);
            bound.show();
            QVERIFY2(!OkKey(bound)->isEnabled(), text);
            const char* cell = text[1] == 'a' ? "MaxCharge" : "MinCharge";
            QVERIFY2(Child<QLineEdit>(bound, cell)->property("invalid").toBool(), text);
        }

        QString longTable;
        for (int i = 1; i <= 200; ++i) {
            longTable += QStringLiteral("%1:%2;").arg(i * 1000000).arg(i);
        }
        longTable += QStringLiteral("*:0");
        QVERIFY(longTable.size() > 2047);
        tesuro::FeeTableEditor tooLong(QString(), longTable, tesuro::TaxRules::Of2014, 10.0,
                                       nullptr);
        tooLong.show();
        QVERIFY(!OkKey(tooLong)->isEnabled());
        QCOMPARE(Text(tooLong, "Problem"),
                 QStringLiteral("表が長すぎます（保存できるのは2047バイトまで）"));
    }

    // The editor opens modal to the window from the page; OK writes its table into the page
    // only, Cancel leaves the page as it was.
    void okWritesThePageAndCancelLeavesIt() {
        Open();
        ShowPage(kRulesPage);
        SetEdit("UnitBands", "100000:50;*:90");
        const QStringList before = PageState();

        tesuro::FeeTableEditor* editor = OpenEditor("UnitBandsEdit");
        QCOMPARE(editor->font(), form_->font());
        QVERIFY(editor != nullptr);
        QVERIFY(editor->isModal());
        QCOMPARE(Child<QLineEdit>(*editor, "Fixed0")->text(), QStringLiteral("50"));
        Type(*editor, "Fixed0", "70");
        QTest::mouseClick(editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
        QCOMPARE(PageState(), before);

        editor = OpenEditor("UnitBandsEdit");
        Type(*editor, "Fixed0", "70");
        QTest::mouseClick(OkKey(*editor), Qt::LeftButton);
        QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
        QCOMPARE(Child<QLineEdit>(*form_, "UnitBands")->text(), QStringLiteral("100000:70;*:90"));
        // Not active before 変更.
        QVERIFY(form_->activeSettings().UNIT.Bands == std::nullopt);

        // Choosing the table with no table yet opens the editor; Cancel there returns to the
        // option page's three edits.
        Click("MiniBandsTable");
        editor = form_->findChild<tesuro::FeeTableEditor*>();
        QVERIFY(editor != nullptr);
        editor->reject();
        QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
        QVERIFY(Child<QRadioButton>(*form_, "MiniBandsRates")->isChecked());
        QCOMPARE(errors_, QStringList());
    }

    // Every edit has a name from its label, and Tab reaches the page's controls in order.
    void keyboardReachesEveryControl() {
        Open();
        ShowPage(kRulesPage);
        const auto* page = Child<QTabWidget>(*form_, "PageControl1")->widget(kRulesPage);
        // The focus chain from the page's first control, as Tab follows it.
        QStringList chain;
        QWidget* const start = Child(*form_, "TaxRules0");
        for (QWidget* at = start; page->isAncestorOf(at); at = at->nextInFocusChain()) {
            if (at->focusPolicy() != Qt::NoFocus && !at->objectName().isEmpty()) {
                chain << at->objectName();
            }
        }
        const QStringList order = {
            "TaxRules0",     "TaxRules1",      "ConsumptionTax", "NisaFee",        "TickGrid0",
            "TickGrid1",     "TickGrid2",      "UnitBandsRates", "UnitBandsTable", "UnitBands",
            "UnitBandsEdit", "MiniBandsRates", "MiniBandsTable", "MiniBands",      "MiniBandsEdit",
            "ViewLanguage0", "ViewLanguage1",  "ViewLanguage2",  "RulesApply",     "RulesDefaults",
            "RulesSave"};
        QCOMPARE(chain.join(' '), order.join(' '));
        tesuro::FeeTableEditor* editor = OpenEditor("UnitBandsEdit");
        editor->LoadExample(1);
        for (QWidget* owner :
             {static_cast<QWidget*>(page->parentWidget()), static_cast<QWidget*>(editor)}) {
            for (const QLineEdit* edit : owner->findChildren<QLineEdit*>()) {
                if (edit->isVisible()) {
                    QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
                }
            }
        }
        editor->reject();
    }

    // While a long request runs the rules page's 変更 and 保存 wait too.
    void longRequestDisablesTheRulesKeys() {
        Open();
        // A UNIT table whose net gain stays level: just above it the search scans everything.
        SetEdit("Edit1", "-1");
        SetEdit("Edit3", "-1");
        SetEdit("UnitBands", tesuro::test_schedules::kLevelGainBands);
        ShowPage(kRulesPage);
        QVERIFY(Press(*form_, "RulesApply"));
        ShowPage(0);
        QTest::keyClicks(Child(*form_, "Button1"),
                         QString::fromLatin1(tesuro::test_schedules::kLevelGainRequest));
        QVERIFY(Press(*form_, "Button15"));
        QVERIFY(form_->computing());
        QVERIFY(!Child(*form_, "RulesApply")->isEnabled());
        QVERIFY(!Child(*form_, "RulesSave")->isEnabled());
        form_.reset();  // closing cancels the request
        QCOMPARE(errors_, QStringList());
    }

    // The worked example of today's rules, set up through the window alone: the per-trade
    // band plan as brokers publish it (tax-included), the 2014 rules at 10 %, no minimum or
    // maximum; saved, and the window started again.
    void workedExampleThroughTheWindow() {
        Open();
        ShowPage(1);
        for (const char* bound : {"Edit1", "Edit3"}) {
            auto* edit = Child<QLineEdit>(*form_, bound);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("-1"));
        }
        ShowPage(kRulesPage);
        Click("TaxRules1");
        auto* rate = Child<QLineEdit>(*form_, "ConsumptionTax");
        rate->selectAll();
        QTest::keyClicks(rate, QStringLiteral("10"));
        tesuro::FeeTableEditor* editor = OpenEditor("UnitBandsEdit");
        auto* examples = Child<QComboBox>(*editor, "Examples");
        examples->setFocus();
        QTest::keyClick(examples, Qt::Key_Down);  // 空の表
        QTest::keyClick(examples, Qt::Key_Down);  // no commission
        QTest::keyClick(examples, Qt::Key_Down);  // the per-trade band plan
        QVERIFY(OkKey(*editor)->isEnabled());
        QTest::mouseClick(OkKey(*editor), Qt::LeftButton);
        QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
        QCOMPARE(Child<QLineEdit>(*form_, "UnitBands")->text(),
                 QString::fromUtf8(tesuro::FeeTableExamples()[2].text));
        QVERIFY(QString::fromUtf8(tesuro::FeeTableExamples()[2].text).startsWith("incl;"));
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(errors_, QStringList());

        Open();
        QCOMPARE(Text("StatusPanel1"), QStringLiteral("2014年以降の税制・消費税10%・手数料表"));
        ShowPage(0);
        QTest::keyClicks(Child(*form_, "Button1"), QStringLiteral("500/0/600/1000"));
        QVERIFY(Press(*form_, "Button15"));
        QTRY_VERIFY(!form_->computing());
        const QStringList lines =
            Child<tesuro::DisplayMemo>(*form_, "Memo1")->text().split(QLatin1Char('\n'));
        // 535 yen on 600,000 is 487 + 48, the same as the tax-excluded table charged.
        QVERIFY2(lines.contains(QStringLiteral("売却手数料:487 消費税:48")),
                 qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("所得税:15190 住民税:4959")),
                 qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("税引後損益:79041")), qPrintable(lines.join('|')));
        QCOMPARE(errors_, QStringList());
    }

    // While a schedule uses a table its 最低 / 率 / 最大 are disabled with a note beside them,
    // following the rules page as it changes; applying and saving keep their texts.
    void feeEditsFollowTheTableChoice() {
        const struct {
            const char* table;
            const char* rates;
            QStringList edits;
            const char* note;
            QStringList others;
        } schedules[] = {
            {"UnitBands",
             "UnitBandsRates",
             {"Edit1", "Edit2", "Edit3"},
             "UnitTableInUse",
             {"Edit4", "Edit5", "Edit6"}},
            {"MiniBands",
             "MiniBandsRates",
             {"Edit4", "Edit5", "Edit6"},
             "MiniTableInUse",
             {"Edit1", "Edit2", "Edit3"}},
        };
        for (const auto& schedule : schedules) {
            settingsFile_ = FreshSettingsFile(settings_);
            Open();
            ShowPage(kRulesPage);
            const auto enabled = [&](const QStringList& names) {
                QStringList states;
                for (const QString& name : names) {
                    states << (form_->findChild<QLineEdit*>(name)->isEnabled() ? "on" : "off");
                }
                return states.join(' ');
            };
            const auto* note = Child<QLabel>(*form_, schedule.note);
            const QWidget* optionPage = Child(*form_, "TabSheet2");
            QCOMPARE(enabled(schedule.edits), QStringLiteral("on on on"));
            QVERIFY(!note->isVisibleTo(optionPage));
            SetEdit(schedule.table, "100000:50;*:90");
            QCOMPARE(enabled(schedule.edits), QStringLiteral("off off off"));
            QCOMPARE(enabled(schedule.others), QStringLiteral("on on on"));
            QVERIFY(note->isVisibleTo(optionPage));
            QCOMPARE(note->text(), QStringLiteral("手数料表を使用中"));
            QVERIFY(Press(*form_, "RulesSave"));
            QCOMPARE(errors_, QStringList());
            const QStringList texts = {
                form_->optionPage().Edit1.c_str(), form_->optionPage().Edit2.c_str(),
                form_->optionPage().Edit3.c_str(), form_->optionPage().Edit4.c_str(),
                form_->optionPage().Edit5.c_str(), form_->optionPage().Edit6.c_str()};
            QCOMPARE(texts, QStringList({"2000", "0.3", "75000", "1000", "0.5", "-1"}));
            Click(schedule.rates);  // back to the three edits
            QCOMPARE(enabled(schedule.edits), QStringLiteral("on on on"));
            QVERIFY(!note->isVisibleTo(optionPage));

            // The editor's OK chooses the table too, and a start-up with a saved table shows it.
            Click((QByteArray(schedule.table) + "Table").constData());
            tesuro::FeeTableEditor* editor = form_->findChild<tesuro::FeeTableEditor*>();
            QVERIFY(editor != nullptr);
            editor->LoadExample(1);
            QTest::mouseClick(OkKey(*editor), Qt::LeftButton);
            QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
            QCOMPARE(enabled(schedule.edits), QStringLiteral("off off off"));
            Open();  // the saved table, not the editor's unsaved one
            QCOMPARE(enabled(schedule.edits), QStringLiteral("off off off"));
            QCOMPARE(Child<QLineEdit>(*form_, schedule.table)->text(),
                     QStringLiteral("100000:50;*:90"));
            QCOMPARE(errors_, QStringList());
        }
    }

    // The empty 最低 / 最大 read "なし", a line says how to type it, and a 最大 of 0 yen warns on
    // apply while a schedule charges by its edits.
    void theMaximumOfZeroWarns() {
        Open();
        ShowPage(1);
        for (const char* bound : {"Edit1", "Edit3", "Edit4", "Edit6"}) {
            QCOMPARE(Child<QLineEdit>(*form_, bound)->placeholderText(), QStringLiteral("なし"));
        }
        QCOMPARE(Text("NoneNote"), QStringLiteral("最低・最大の「なし」は -1 と入れます"));
        const auto* warning = Child<QLabel>(*form_, "MaxFeeWarning");
        QCOMPARE(warning->text(), QStringLiteral("最大手数料0円: すべての手数料が0円になります"));
        const struct {
            const char* edit;
            const char* text;
            const char* bands;
            bool warns;
        } cases[] =
            {
                {"Edit3", "0", "", true},       {"Edit3", "75000", "", false},
                {"Edit6", "0", "", true},       {"Edit6", "-1", "", false},
                {"Edit3", "0", "*:100", false},  // the table charges, not the edits
            };
        for (const auto& c : cases) {
            SetEdit(c.edit, c.text);
            SetEdit("UnitBands", c.bands);
            SetEdit("MiniBands", "");
            QVERIFY(Press(*form_, "Button16"));
            QCOMPARE(errors_, QStringList());
            QVERIFY2(warning->isVisibleTo(Child(*form_, "TabSheet2")) == c.warns, c.text);
        }
        // The warning comes with the apply, not with the typing.
        SetEdit("Edit3", "75000");
        SetEdit("UnitBands", "");
        QVERIFY(Press(*form_, "Button16"));
        SetEdit("Edit3", "0");
        QVERIFY(!warning->isVisibleTo(Child(*form_, "TabSheet2")));
    }

    // NISA without commission: a check box of today's rules, saved as NISAFEE=0.
    void nisaWithoutCommission() {
        Open();
        ShowPage(kRulesPage);
        auto* box = Child<QCheckBox>(*form_, "NisaFee");
        QCOMPARE(box->text(), QStringLiteral("NISAは手数料なし"));
        QCOMPARE(Child<QRadioButton>(*form_, "TaxRules0")->text(),
                 QStringLiteral("2002年までの税制（旧既定）"));
        QCOMPARE(Child<QRadioButton>(*form_, "TaxRules1")->text(),
                 QStringLiteral("2014年以降の税制（現行）"));
        QVERIFY(!box->isEnabled());
        Click("TaxRules1");
        QVERIFY(box->isEnabled());
        Click("NisaFee");
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(errors_, QStringList());
        QVERIFY(!form_->activeSettings().Rules.nisaPaysCommission);
        QFile file(settingsFile_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY2(saved.contains("TAX=2014") && saved.contains("NISAFEE=0"), saved.constData());
        Open();
        QVERIFY(Child<QCheckBox>(*form_, "NisaFee")->isChecked());
        QVERIFY(Child<QCheckBox>(*form_, "NisaFee")->isEnabled());
        ShowPage(kRulesPage);
        Click("TaxRules0");
        QVERIFY(!Child<QCheckBox>(*form_, "NisaFee")->isEnabled());

        // A word that is neither fails the start-up load naming the key: the box shows NISA
        // paying and the page keeps the word, until the box is clicked.
        {
            QFile bad(settingsFile_);
            QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
            bad.write("[RegStatus]\nRegistered=1\n[RULES]\nTAX=2014\nNISAFEE=2\n");
        }
        Open();
        QCOMPARE(
            errors_,
            QStringList{QStringLiteral("'2' は 1 / 0 のどれでもありません（[RULES] NISAFEE）.")});
        errors_.clear();
        QVERIFY(!Child<QCheckBox>(*form_, "NisaFee")->isChecked());
        QCOMPARE(form_->optionPage().NisaFee, std::string("2"));
        QVERIFY(form_->activeSettings().Rules.nisaPaysCommission);
        ShowPage(kRulesPage);
        Click("TaxRules1");
        Click("NisaFee");
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(errors_, QStringList());
        QVERIFY(!form_->activeSettings().Rules.nisaPaysCommission);
    }

    // The editor shows and edits the plan's minimum, maximum and 税込 mark; the preview charges
    // with them, and the page gets the table back as it was edited.
    void editorRoundTripWithThePlansItems() {
        Open();
        ShowPage(kRulesPage);
        Click("TaxRules1");
        SetEdit("UnitBands", "incl;min:100;100000:50;*:90;max:500");
        tesuro::FeeTableEditor* editor = OpenEditor("UnitBandsEdit");
        QVERIFY(editor != nullptr);
        QCOMPARE(Child<QLineEdit>(*editor, "MinCharge")->text(), QStringLiteral("100"));
        QCOMPARE(Child<QLineEdit>(*editor, "MaxCharge")->text(), QStringLiteral("500"));
        QVERIFY(Child<QCheckBox>(*editor, "TaxIncluded")->isChecked());
        QCOMPARE(Child<QLineEdit>(*editor, "MaxCharge")->placeholderText(), QStringLiteral("なし"));
        const struct {
            const char* min;
            const char* max;
            bool incl;
            const char* amount;
            const char* preview;
            const char* text;
        } steps[] = {
            // 50 yen raised to 200, before tax at 10 %.
            {"200", "", false, "1000", "手数料 200円　消費税 20円", "min:200;100000:50;*:90"},
            // 200 yen with the tax: 182 + 18.
            {"200", "", true, "1000", "手数料 182円　消費税 18円", "incl;min:200;100000:50;*:90"},
            // Raised to 200, then lowered to the maximum of 150: 137 + 13.
            {"200", "150", true, "1000", "手数料 137円　消費税 13円",
             "incl;min:200;100000:50;*:90;max:150"},
            {"", "80", false, "200000", "手数料 80円　消費税 8円", "100000:50;*:90;max:80"},
        };
        for (const auto& step : steps) {
            Type(*editor, "MinCharge", step.min);
            Type(*editor, "MaxCharge", step.max);
            Child<QCheckBox>(*editor, "TaxIncluded")->setChecked(step.incl);
            Type(*editor, "PreviewAmount", step.amount);
            QVERIFY2(editor->acceptable(), step.text);
            QCOMPARE(editor->tableText(), QString::fromLatin1(step.text));
            QCOMPARE(Text(*editor, "Preview"), QString::fromUtf8(step.preview));
        }
        Type(*editor, "MaxCharge", "abc");
        QVERIFY(!OkKey(*editor)->isEnabled());
        QVERIFY(Child<QLineEdit>(*editor, "MaxCharge")->property("invalid").toBool());
        Type(*editor, "MaxCharge", "600");
        Type(*editor, "MinCharge", "200");
        Child<QCheckBox>(*editor, "TaxIncluded")->setChecked(true);
        QTest::mouseClick(OkKey(*editor), Qt::LeftButton);
        QTRY_VERIFY(form_->findChild<tesuro::FeeTableEditor*>() == nullptr);
        QCOMPARE(Child<QLineEdit>(*form_, "UnitBands")->text(),
                 QStringLiteral("incl;min:200;100000:50;*:90;max:600"));
        QVERIFY(Press(*form_, "RulesSave"));
        Open();
        ShowPage(kRulesPage);
        editor = OpenEditor("UnitBandsEdit");
        QCOMPARE(Child<QLineEdit>(*editor, "MinCharge")->text(), QStringLiteral("200"));
        QCOMPARE(Child<QLineEdit>(*editor, "MaxCharge")->text(), QStringLiteral("600"));
        QVERIFY(Child<QCheckBox>(*editor, "TaxIncluded")->isChecked());
        QCOMPARE(editor->tableText(), QStringLiteral("incl;min:200;100000:50;*:90;max:600"));
        editor->reject();
        QCOMPARE(errors_, QStringList());
    }

    // Picking an example over edited rows asks first; the column of the bounds says what it
    // holds; the examples say 税込 where their charges include the tax.
    void pickingAnExampleOverEditsAsks() {
        QStringList asked;
        int answer = 1;
        tesuro::SetQuestionAsker([&](QWidget*, const QString& text, const QStringList& answers) {
            asked << text << answers;
            return answer;
        });
        tesuro::FeeTableEditor editor(QString(), QStringLiteral("100000:50;*:90"),
                                      tesuro::TaxRules::Of2014, 10.0, nullptr);
        editor.show();
        QVERIFY(editor.PickExample(1));  // nothing edited: no question
        QCOMPARE(asked, QStringList());
        const QString example = editor.tableText();
        Type(editor, "Fixed0", "77");
        const QString edited = editor.tableText();
        QVERIFY(!editor.PickExample(2));  // キャンセル keeps the rows
        QCOMPARE(asked,
                 QStringList({"編集した表を例で置き換えますか？", "置き換える", "キャンセル"}));
        QCOMPARE(editor.tableText(), edited);
        answer = 0;
        QVERIFY(editor.PickExample(2));
        QCOMPARE(editor.tableText(), QString::fromUtf8(tesuro::FeeTableExamples()[2].text));
        QVERIFY(example != edited);
        tesuro::SetQuestionAsker({});

        QStringList heads;
        for (const QLabel* label : editor.findChildren<QLabel*>()) {
            heads << label->text();
        }
        QVERIFY(heads.contains(QStringLiteral("約定代金（以下）")));
        for (const auto& plan : tesuro::FeeTableExamples()) {
            const QString name = QString::fromUtf8(plan.name);
            QCOMPARE(name.contains(QStringLiteral("税込")),
                     QString::fromUtf8(plan.text).startsWith(QStringLiteral("incl")));
        }
    }

    // The editor opens tall enough to show every row of the longest example.
    void theEditorOpensShowingTheRows() {
        Open();
        ShowPage(kRulesPage);
        const QString longest = QString::fromUtf8(tesuro::FeeTableExamples().back().text);
        SetEdit("UnitBands", longest);
        tesuro::FeeTableEditor* editor = OpenEditor("UnitBandsEdit");
        QVERIFY(editor != nullptr);
        const auto* scroll = editor->findChild<QScrollArea*>();
        const int rows = static_cast<int>(longest.count(QLatin1Char(';')));  // incl, min and rows
        QVERIFY(rows >= 12);
        const QWidget* last = Child(*editor, ("Upper" + QByteArray::number(rows - 2)).constData());
        QVERIFY(last != nullptr);
        const QPoint bottom = last->mapTo(scroll->viewport(), QPoint(0, last->height()));
        QVERIFY2(bottom.y() <= scroll->viewport()->height(),
                 qPrintable(QStringLiteral("%1 > %2 (dialog %3, screen %4)")
                                .arg(bottom.y())
                                .arg(scroll->viewport()->height())
                                .arg(editor->height())
                                .arg(editor->screen()->availableGeometry().height())));
        editor->reject();
    }

  private:
    void Open() { QVERIFY(OpenWindow(form_, settingsFile_)); }
    void ShowPage(int index) { Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(index); }
    void SetEdit(const char* name, const QString& text) {
        Child<QLineEdit>(*form_, name)->setText(text);
    }
    void Click(const char* name) { QTest::mouseClick(Child(*form_, name), Qt::LeftButton); }
    static void Type(QWidget& owner, const char* name, const QString& text) {
        auto* edit = Child<QLineEdit>(owner, name);
        QVERIFY2(edit != nullptr, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The test's key events carry Latin-1 only; other text comes as an input method's.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(edit, text);
        } else {
            edit->insert(text);
        }
    }
    static QString Text(const QWidget& owner, const char* name) {
        return Child<QLabel>(owner, name)->text();
    }
    QString Text(const char* name) const { return Text(*form_, name); }
    static QPushButton* OkKey(const QWidget& editor) {
        return editor.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    tesuro::FeeTableEditor* OpenEditor(const char* key) {
        if (!Press(*form_, key)) {
            return nullptr;
        }
        auto* editor = form_->findChild<tesuro::FeeTableEditor*>();
        if (editor != nullptr && !QTest::qWaitForWindowExposed(editor)) {
            return nullptr;
        }
        return editor;
    }
    // The rule set, the rate, the tick grid and both tables as the page's widgets show them.
    QStringList PageState() const {
        const auto word = [&](const char* control, QStringList words) {
            for (int i = 0; i < words.size(); ++i) {
                const QString name = QString::fromLatin1(control) + QString::number(i);
                if (form_->findChild<QRadioButton*>(name)->isChecked()) {
                    return words[i];
                }
            }
            return QString();
        };
        return {word("TaxRules", {"2003", "2014"}),
                Child<QLineEdit>(*form_, "ConsumptionTax")->text(),
                word("TickGrid", {"1", "STD", "TOPIX500"}),
                Child<QLineEdit>(*form_, "UnitBands")->text(),
                Child<QLineEdit>(*form_, "MiniBands")->text()};
    }
    QStringList Captions() const {
        return {Child<QCheckBox>(*form_, "CheckBox3")->text(),
                Child<QCheckBox>(*form_, "CheckBox4")->text(), Text("StaticText14"),
                Text("StatusPanel1")};
    }

    QTemporaryDir settings_;
    QString settingsFile_;
    std::unique_ptr<tesuro::TForm1> form_;
    QStringList errors_;
};

TESURO_WINDOW_TEST_MAIN(RulesPageTest)

#include "rules_page_test.moc"
