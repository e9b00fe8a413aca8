// The journal in the window, on a real journal file in a temporary folder.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QValueAxis>
#include <filesystem>
#include <memory>
#include <tuple>

#include "engine/fee_plan_examples.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/journal_path.h"
#include "journal/sqlite_db.h"
#include "main/fee_plan_chooser.h"
#include "main/journal_entry_form.h"
#include "main/journal_import_page.h"
#include "main/journal_price_entry.h"
#include "main/journal_store.h"
#include "main/journal_tab.h"
#include "main/journal_tables.h"
#include "main/journal_window.h"
#include "main/journal_year_chart.h"
#include "main/journal_year_end.h"
#include "main/translations.h"
#include "main/window_place.h"
#include "settings/settings_file.h"
#include "tests/journal/journal_support.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::JournalRead;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

// Builds a draft in the account 特定 for code 7203, with fee and fee tax set to 0, so an entry added
// straight to a journal carries no charge. The buy of 100 at 800 therefore shows as "100 0 0
// 80,000". Callers change the account, code or settlement day on the returned copy when a case
// needs it.
tesuro::EntryDraft Trade(tesuro::EntryKind kind, const QString& date, std::int64_t shares,
                         std::int64_t price) {
    // Fields not set here are left at EntryDraft's own defaults; the settlement day is one of
    // them, and the import test sets it by hand.
    tesuro::EntryDraft d;
    d.account = "特定";
    d.kind = kind;
    // The date text is ISO, such as "2026-01-05", and DateFromText turns it into the engine's
    // date.
    d.date = tesuro::DateFromText(date.toStdString());
    d.code = "7203";
    d.shares = shares;
    // FromYen takes whole yen: a price of 800 is 800 yen a share.
    d.price = tesuro::Money::FromYen(price);
    d.fee = 0;
    d.feeTax = 0;
    return d;
}

// The texts of a table's rows, column by column, as shown.
QStringList Rows(const QAbstractItemModel& model, std::initializer_list<int> columns) {
    // Each row becomes one string of the chosen columns' display texts, joined by single spaces.
    // An empty cell still adds its separator, so a blank last column leaves a trailing space, as
    // in the year page's "特定 … 148,908 ". A model with no rows gives an empty list.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (const int column : columns) {
            // Reads the display role through data(), so the compared texts are the formatted ones,
            // such as "80,110" with its thousands separator.
            cells << model.index(row, column).data().toString();
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Reads a whole file for byte comparisons.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "(unreadable)" rather than as empty bytes, so it never
    // compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

// Tests the journal window, the journal page of the main window and their store against real
// SQLite journal files. Each test gets its own temporary folder, and errors_ collects the error
// messages the code reports so that a test can check which ones appeared.
class JournalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test. Error collection starts before anything is built, so errors raised
    // while windows are made are counted too.
    void init() {
        CollectErrors(errors_);
        // A new QTemporaryDir for each test keeps journal files from passing from one test to the
        // next; cleanup deletes it.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        file_ = folder_->filePath(QStringLiteral("journal.db"));
    }
    void cleanup() {
        // Some tests switch to English, and later tests compare Japanese texts, so each test ends
        // back in Japanese.
        tesuro::UseLanguage(tesuro::Language::Japanese);
        StopCollectingErrors();
        // Runs last, after the windows of the test are gone, and removes the folder with its
        // files.
        folder_.reset();
    }

    // The main window's start-up leaves the journal alone; its page reads it when first shown,
    // and Ctrl+J opens the journal window.
    void theMainWindowReadsTheJournalOnlyWhenItsPageShows() {
        // Uses the real default journal path, not the temporary folder, because the main window
        // opens that path itself. The check below keeps the removal inside the home folder.
        const QString journal = QString::fromStdString(tesuro::DefaultJournalPath().string());
        QVERIFY(journal.startsWith(QDir::homePath() + QLatin1Char('/')));
        // The journal is removed first, so that the file existing later shows that something
        // created it.
        QFile::remove(journal);
        // Only the settings file is placed in the temporary folder; the journal path is the
        // default one.
        tesuro::TForm1 form(folder_->filePath(QStringLiteral("Tesuro.Ini")).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The window has been shown and activated, and still no journal file exists: start-up does
        // not open it.
        QVERIFY(!QFile::exists(journal));
        auto* pages = Child<QTabWidget>(form, "PageControl1");
        QCOMPARE(pages->count(), 5);
        QCOMPARE(pages->tabText(4), QStringLiteral("journal"));
        // The fifth page, index 4, holds the JournalTab. No journal window exists until one is
        // asked for.
        auto* tab = qobject_cast<tesuro::JournalTab*>(pages->widget(4));
        QVERIFY(tab != nullptr);
        QVERIFY(tab->journalWindow() == nullptr);
        QVERIFY(!QFile::exists(journal));

        // Making the page current is what opens the journal; the file then exists and the store is
        // open.
        pages->setCurrentIndex(4);
        QVERIFY(QFile::exists(journal));
        QVERIFY(tab->store().isOpen());
        // A sale of this year in a withholding account, made by another program.
        const QString year = QString::number(QDate::currentDate().year());
        {
            // Another connection writes the trades. The inner scope closes it, so the window can
            // learn of the change only from the file.
            tesuro::Journal other(journal.toStdString());
            other.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            other.Add(Trade(tesuro::EntryKind::kBuy, year + "-01-05", 5000, 800));
            other.Add(Trade(tesuro::EntryKind::kBuy, year + "-02-02", 2000, 850));
            // The average cost is 5,700,000 / 7,000 = 814.28… a share, taken up to 815. Selling
            // 3,000 at 900 gives 2,700,000 − 3,000 × 815 = 255,000 of gain.
            other.Add(Trade(tesuro::EntryKind::kSell, year + "-03-02", 3000, 900));
        }
        // The page's own read may see the account before the entries: the last read settles it.
        auto* accounts = Child<QTableWidget>(form, "JournalAccounts");
        // 255,000 yen of gain; 15.315 % and 5 % of it withheld.
        QTRY_COMPARE(Rows(*accounts->model(), {0, 1, 2, 3}),
                     QStringList({"特定 特定（源泉あり） 255,000 51,803"}));

        // Ctrl+J goes to the main window; the tab then holds the journal window it opened.
        QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
        tesuro::JournalWindow* window = tab->journalWindow();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tesuro — 取引帳"));
        // The three trades written by the other connection are already in the window's entries
        // table, because it shares the tab's store.
        QCOMPARE(window->entriesView()->model()->rowCount(), 3);

        // The planned sale answers on its own page: the calculator, charging a buy and the
        // calculator's plan, would answer another question, so nothing is sent there.
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("SendToCalculator")) == nullptr);
        // The journal window goes out of view together with the main window.
        form.close();
        QVERIFY(!window->isVisible());
        QCOMPARE(errors_, QStringList());
    }

    // The window opens with the size and position it was closed with; a broken file, or one
    // placing it off every screen, leaves it at its default place.
    void theWindowKeepsItsPlace_data() {
        // Each row is a broken place file; an empty value stands for a folder made where the file
        // belongs.
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("nonsense") << QByteArray("[Window]\nX=a\nY=\nWidth=-4\nHeight=1e9\n");
        QTest::newRow("tiny") << QByteArray("[Window]\nX=0\nY=0\nWidth=3\nHeight=3\n");
        // The explicit size keeps the leading NUL byte, at which a plain C string would end.
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[\n=\n", 8);
        QTest::newRow("a folder") << QByteArray();
    }
    void theWindowKeepsItsPlace() {
        QFETCH(QByteArray, broken);
        // The place file sits in the same folder as the default settings file and is a separate
        // file from it.
        const std::filesystem::path place = tesuro::JournalWindowPlaceFile();
        QCOMPARE(place.filename().string(), std::string("journal-window.ini"));
        QCOMPARE(place.parent_path(), tesuro::DefaultSettingsPath().parent_path());
        const QString placeFile = QFile::decodeName(place.c_str());
        // Starts without a place file, so the first window takes its default size.
        QFile::remove(placeFile);
        // One store serves every window in this test; the windows differ only in the place they
        // read.
        tesuro::JournalStore store(file_.toStdString());
        QSize defaultSize;
        {
            // The inner scope destroys the window, and the next window reads its place when it is
            // built.
            tesuro::JournalWindow window(store);
            defaultSize = window.size();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Made 40 by 40 smaller than the default so that the next window can show whether the
            // saved size was used.
            window.resize(defaultSize - QSize(40, 40));
            window.move(30, 40);
            // Written a moment after the move, before any close.
            QTRY_VERIFY(QFile::exists(placeFile));
            window.close();
        }
        {
            // This window is never shown: size and position come from the place file when the
            // window is built.
            tesuro::JournalWindow window(store);
            QCOMPARE(window.size(), defaultSize - QSize(40, 40));
            QCOMPARE(window.pos(), QPoint(30, 40));
        }
        // Keeping the place wrote only its own file; no settings file appeared at the default
        // path.
        QVERIFY(!QFile::exists(QFile::decodeName(tesuro::DefaultSettingsPath().c_str())));

        // Off every screen: the size stays, the position does not.
        {
            QFile file(placeFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A position far past any screen, with a size 20 by 30 smaller than the default so
            // that the size can be seen to be kept.
            file.write(QStringLiteral("[Window]\nX=90000\nY=90000\nWidth=%1\nHeight=%2\n")
                           .arg(defaultSize.width() - 20)
                           .arg(defaultSize.height() - 30)
                           .toLatin1());
        }
        {
            tesuro::JournalWindow window(store);
            QCOMPARE(window.size(), defaultSize - QSize(20, 30));
            // The size is taken and the off-screen position is dropped.
            QVERIFY(window.pos() != QPoint(90000, 90000));
        }

        QFile::remove(placeFile);
        if (broken.isEmpty()) {
            // A folder of the file's name: reading fails and writing the place cannot replace it.
            QVERIFY(QDir().mkpath(placeFile));
        } else {
            QFile file(placeFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(broken);
        }
        {
            // Whatever is broken, the window starts at its default size. Showing and closing it
            // also makes it write its place over the broken file, and errors_ stays empty through
            // that.
            tesuro::JournalWindow window(store);
            QCOMPARE(window.size(), defaultSize);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.close();
        }
        // The place is either a folder or a file; each call removes its own kind and does nothing
        // to the other.
        QDir().rmdir(placeFile);
        QFile::remove(placeFile);
        QCOMPARE(errors_, QStringList());
    }

    // An account and entries added through the forms (the plan charging the fee), a remove
    // refused by the ledger, a remove, then undo and redo with the keys: each shows in the entries
    // and the positions and is in the file.
    void addRemoveUndoAndRedo() {
        // The store on the test's journal file, which has not been created yet; accounts and
        // entries come from the window's forms.
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The account with its fee plan, made in the window; a second of the same name is
        // refused.
        for (int i = 0; i < 2; ++i) {
            Child<QLineEdit>(window, "AccountName")->setText(QStringLiteral("特定"));
            // The plan charges 100 yen up to 100,000 yen of trade and 500 above that; the plan's
            // charge is taxed at 10 %.
            Child<tesuro::FeePlanChooser>(window, "AccountPlan")
                ->SetPlanText(QStringLiteral("100000:100;*:500"));
            QTest::mouseClick(Child<QPushButton>(window, "AddAccount"), Qt::LeftButton);
        }
        QCOMPARE(errors_, QStringList({"口座 '特定' はすでにあります."}));
        errors_.clear();
        // The account just added becomes the entry form's account.
        QCOMPARE(Child<QComboBox>(window, "EntryAccount")->currentText(), QStringLiteral("特定"));
        const QAbstractItemModel& entries = *window.entriesView()->model();
        const QAbstractItemModel& positions = *window.positionsView()->model();
        // The columns read are date, settlement, kind, shares, fee, fee tax and amount.
        const auto entryRows = [&] {
            return Rows(entries, {tesuro::kDateColumn, tesuro::kSettleColumn, tesuro::kKindColumn,
                                  tesuro::kSharesColumn, tesuro::kFeeColumn, tesuro::kFeeTaxColumn,
                                  tesuro::kAmountColumn});
        };
        // Columns 1, 3, 4 and 5 of the positions. In the expected "7203 100 80,110 802", 802 is
        // 80,110 / 100 = 801.1 taken up to whole yen.
        const auto positionRows = [&] { return Rows(positions, {1, 3, 4, 5}); };
        const auto type = [&](const char* name, const QString& text) {
            Child<QLineEdit>(window, name)->setText(text);
        };
        // Kind index 0 is a buy and 1 a sale, as the expected rows show. The code is always 7203.
        const auto enter = [&](int kind, const QString& date, const QString& shares,
                               const QString& price) {
            Child<QComboBox>(window, "EntryKind")->setCurrentIndex(kind);
            Child<QDateEdit>(window, "EntryDate")->setDate(QDate::fromString(date, Qt::ISODate));
            type("EntryCode", QStringLiteral("7203"));
            type("EntryShares", shares);
            type("EntryPrice", price);
        };
        // 100 × 800 = 80,000 plus 100 of fee and 10 of tax makes 80,110. Monday 5 January settles
        // on Wednesday 7 January.
        const QString buy = QStringLiteral("2026-01-05 2026-01-07 買付 100 100 10 80,110");
        // 50 × 900 = 45,000 less the same 110 makes 44,890 received.
        const QString sell = QStringLiteral("2026-02-02 2026-02-04 売付 50 100 10 44,890");

        enter(0, QStringLiteral("2026-01-05"), QStringLiteral("100"), QStringLiteral("800"));
        // Before it is added, the form shows the settlement day and the charges it will fill in.
        QCOMPARE(Child<QLabel>(window, "EntryFilledIn")->text(),
                 QStringLiteral("受渡日 2026-01-07・手数料 100 円・消費税 10 円"));
        QTest::mouseClick(Child<QPushButton>(window, "AddEntry"), Qt::LeftButton);
        QCOMPARE(entryRows(), QStringList({buy}));
        QCOMPARE(positionRows(), QStringList({"7203 100 80,110 802"}));
        // A successful add clears the form's share count for the next entry.
        QCOMPARE(Child<QLineEdit>(window, "EntryShares")->text(), QString());
        enter(1, QStringLiteral("2026-02-02"), QStringLiteral("50"), QStringLiteral("900"));
        QTest::mouseClick(Child<QPushButton>(window, "AddEntry"), Qt::LeftButton);
        QCOMPARE(entryRows(), QStringList({buy, sell}));
        // After selling 50 of 100, one position of 50 shares remains.
        QCOMPARE(positions.rowCount(), 1);
        QCOMPARE(positions.index(0, 3).data().toString(), QStringLiteral("50"));
        // 100 × 850 = 85,000 plus 110 makes 85,110.
        const QString buy2 = QStringLiteral("2026-03-02 2026-03-04 買付 100 100 10 85,110");
        enter(0, QStringLiteral("2026-03-02"), QStringLiteral("100"), QStringLiteral("850"));
        QTest::mouseClick(Child<QPushButton>(window, "AddEntry"), Qt::LeftButton);
        QCOMPARE(entryRows(), QStringList({buy, sell, buy2}));
        QCOMPARE(errors_, QStringList());

        // The buy cannot go while the sale needs it: the error shows, nothing changes.
        window.entriesView()->selectRow(0);
        QTest::mouseClick(Child<QPushButton>(window, "RemoveEntry"), Qt::LeftButton);
        QCOMPARE(errors_.size(), 1);
        // The one reported error names the code; the table keeps all three rows.
        QVERIFY2(errors_[0].contains(QStringLiteral("7203")), qPrintable(errors_[0]));
        QCOMPARE(entryRows(), QStringList({buy, sell, buy2}));
        errors_.clear();

        // The sale has nothing depending on it, so its removal goes through.
        window.entriesView()->selectRow(1);
        QTest::mouseClick(Child<QPushButton>(window, "RemoveEntry"), Qt::LeftButton);
        QCOMPARE(entryRows(), QStringList({buy, buy2}));
        // Both buys: 80,110 + 85,110 = 165,220 over 200 shares, 826.1 taken up to 827.
        QCOMPARE(positionRows(), QStringList({"7203 200 165,220 827"}));

        // Undo is Ctrl+Z and redo Ctrl+Shift+Z, both sent to the window.
        const auto undo = [&] { QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier); };
        const auto redo = [&] {
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        };
        // Opens a fresh Journal each time, so the count is what the file holds, not what the
        // window shows.
        const auto inFile = [&] { return tesuro::Journal(file_.toStdString()).Entries().size(); };
        undo();  // the sale is back as it was, under a new id
        QCOMPARE(entryRows(), QStringList({buy, sell, buy2}));
        undo();  // the second buy's add
        QCOMPARE(entryRows(), QStringList({buy, sell}));
        QCOMPARE(positions.index(0, 3).data().toString(), QStringLiteral("50"));
        undo();  // the sale's add: the sale under its new id
        QCOMPARE(entryRows(), QStringList({buy}));
        undo();  // the buy's add
        QCOMPARE(entryRows(), QStringList());
        QCOMPARE(positions.rowCount(), 0);
        // After four undos, the file holds no entries either.
        QCOMPARE(inFile(), std::size_t(0));
        redo();
        // The first two redos add the buy and the sale back again.
        redo();
        QCOMPARE(entryRows(), QStringList({buy, sell}));
        QCOMPARE(inFile(), std::size_t(2));
        redo();
        // The next two add the second buy and then remove the sale again, which leaves two entries
        // and nothing to redo.
        redo();
        QCOMPARE(entryRows(), QStringList({buy, buy2}));
        QCOMPARE(inFile(), std::size_t(2));
        QVERIFY(!window.undoStack().canRedo());
        QCOMPARE(errors_, QStringList());
    }

    // An entry changed through the form keeps its id; fees left blank are charged again by the
    // plan; a change the ledger refuses leaves everything and the form as they were.
    // A new account starts with the calculator's plan; the list offers the published plans;
    // an account's plan changes, and with 計算し直す its trades entered without a fee follow.
    void anAccountsPlanIsChosen() {
        // The calculator's plans: the first for an ordinary account, the second for NISA.
        tesuro::JournalStore store(file_.toStdString());
        store.SetCalculatorPlans({"*:0.1%", "*:0"});
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* chooser = Child<tesuro::FeePlanChooser>(window, "AccountPlan");
        // A new account's plan starts as the calculator's ordinary plan.
        QCOMPARE(chooser->planText(), QStringLiteral("*:0.1%"));
        auto* kind = Child<QComboBox>(window, "AccountKind");
        // Choosing the NISA kind, index 3, switches the chooser to the calculator's second plan.
        kind->setCurrentIndex(3);  // NISA: the calculator's NISA pays nothing
        QCOMPARE(chooser->planText(), QStringLiteral("*:0"));
        kind->setCurrentIndex(0);
        QComboBox& list = *chooser->list();
        // The published plan is found by its list text and chosen from the list.
        const int perTrade = list.findText(QStringLiteral("約定ごと・段階制・税込（2026年）"));
        QVERIFY(perTrade >= 0);
        list.setCurrentIndex(perTrade);
        Child<QLineEdit>(window, "AccountName")->setText(QStringLiteral("特定"));
        QTest::mouseClick(Child<QPushButton>(window, "AddAccount"), Qt::LeftButton);
        QCOMPARE(errors_, QStringList());
        // The account keeps the text of the published plan named per-trade-2026.
        QCOMPARE(QString::fromStdString(store.contents().accounts.at(0).plan),
                 QString::fromStdString(std::string(tesuro::FeePlanTextOf("per-trade-2026"))));
        // 300,000 yen under the tax-included plan: 275 yen in all.
        const tesuro::Entry bought = store.Add(
            tesuro::journal_test::Trade("特定", tesuro::EntryKind::kBuy, "2026-12-17", 100, 3000));
        // Under the tax-included plan, 100 × 3,000 = 300,000 yen is charged 275 in all, which the
        // next checks split as 250 of fee and 25 of tax.
        QCOMPARE(bought.fee + bought.feeTax, std::int64_t{275});

        auto* account = Child<QComboBox>(window, "AccountChoice");
        account->setCurrentIndex(account->findText(QStringLiteral("特定")));
        // Choosing the account brings its plan back into the chooser.
        QCOMPARE(chooser->planText(), list.itemData(perTrade).toString());
        list.setCurrentIndex(list.findText(QStringLiteral("計算ページの手数料")));
        QTest::mouseClick(Child<QPushButton>(window, "ChangePlan"), Qt::LeftButton);
        // Without ChargeAgain the plan change leaves existing fees as they were.
        QCOMPARE(store.contents().entries.at(0).fee, std::int64_t{250});  // kept
        Child<QCheckBox>(window, "ChargeAgain")->setChecked(true);
        // With ChargeAgain the change also charges again the trades entered without a fee.
        QTest::mouseClick(Child<QPushButton>(window, "ChangePlan"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(store.contents().accounts.at(0).plan),
                 QStringLiteral("*:0.1%"));
        QCOMPARE(store.contents().entries.at(0).fee, std::int64_t{300});
        // 0.1 % of 300,000 is 300, and 10 % of that is 30 of tax.
        QCOMPARE(store.contents().entries.at(0).feeTax, std::int64_t{30});
        QCOMPARE(errors_, QStringList());
    }

    // An entry is changed through the form and keeps its id; a change the ledger refuses leaves
    // the entry and the form as they were; fees left blank are charged again by the plan; undo,
    // redo and a given-up double-click edit follow.
    void editInPlaceWithUndo() {
        {
            // Entries written directly carry zero fees, unlike those added through the form under
            // the account's plan.
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "100000:100;*:500");
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-02-02", 50, 900));
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Waits for the store's read before the table is compared.
        QVERIFY(JournalRead(store));
        const QAbstractItemModel& entries = *window.entriesView()->model();
        const auto entryRows = [&] {
            return Rows(entries, {tesuro::kDateColumn, tesuro::kSettleColumn, tesuro::kKindColumn,
                                  tesuro::kSharesColumn, tesuro::kFeeColumn, tesuro::kFeeTaxColumn,
                                  tesuro::kAmountColumn});
        };
        // Returns the first stored entry's id and shares, read again from the file each time.
        const auto inFile = [&] {
            const auto entries = tesuro::Journal(file_.toStdString()).Entries();
            return QString::number(entries.at(0).id) + QLatin1Char(' ') +
                   QString::number(entries.at(0).shares);
        };
        const QString buy = QStringLiteral("2026-01-05 2026-01-07 買付 100 0 0 80,000");
        const QString sell = QStringLiteral("2026-02-02 2026-02-04 売付 50 0 0 45,000");
        QCOMPARE(entryRows(), QStringList({buy, sell}));
        // The id before any change, to check that editing keeps it.
        const QString id = inFile().section(QLatin1Char(' '), 0, 0);

        auto* add = Child<QPushButton>(window, "AddEntry");
        QTableView& view = *window.entriesView();
        // Selects the whole first row through the selection model before the edit starts.
        view.selectionModel()->select(
            view.model()->index(0, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::mouseClick(Child<QPushButton>(window, "EditEntry"), Qt::LeftButton);
        // While editing, the add key reads 変更 and the form holds the entry's own values.
        QCOMPARE(add->text(), QStringLiteral("変更"));
        QCOMPARE(Child<QLineEdit>(window, "EntryShares")->text(), QStringLiteral("100"));
        QCOMPARE(Child<QLineEdit>(window, "EntryPrice")->text(), QStringLiteral("800"));
        QCOMPARE(Child<QLineEdit>(window, "EntryFee")->text(), QStringLiteral("0"));

        // Fewer shares than the sale takes: refused, still editing.
        Child<QLineEdit>(window, "EntryShares")->setText(QStringLiteral("40"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("7203")), qPrintable(errors_[0]));
        errors_.clear();
        QCOMPARE(entryRows(), QStringList({buy, sell}));
        // The form stays in edit mode, so the value can be corrected.
        QCOMPARE(add->text(), QStringLiteral("変更"));

        Child<QLineEdit>(window, "EntryShares")->setText(QStringLiteral("200"));
        // With fee and fee tax blank, the account's plan charges them again.
        Child<QLineEdit>(window, "EntryFee")->clear();
        Child<QLineEdit>(window, "EntryFeeTax")->clear();
        QTest::mouseClick(add, Qt::LeftButton);
        // 200 × 800 = 160,000 is above 100,000, so the fee is 500 with 50 of tax: 160,550.
        const QString bigger = QStringLiteral("2026-01-05 2026-01-07 買付 200 500 50 160,550");
        QCOMPARE(entryRows(), QStringList({bigger, sell}));
        QCOMPARE(add->text(), QStringLiteral("追加"));
        // The stored entry keeps the same id and now holds 200 shares.
        QCOMPARE(inFile(), id + QStringLiteral(" 200"));
        QCOMPARE(window.positionsView()->model()->index(0, 3).data().toString(),
                 QStringLiteral("150"));

        // Undo brings back the original entry with its zero fees, under the same id.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entryRows(),
                 QStringList({QStringLiteral("2026-01-05 2026-01-07 買付 100 0 0 80,000"), sell}));
        QCOMPARE(inFile(), id + QStringLiteral(" 100"));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(entryRows(), QStringList({bigger, sell}));

        // A double click starts an edit too; giving it up leaves the entry as it is.
        const QRect cell =
            window.entriesView()->visualRect(window.entriesView()->model()->index(1, 0));
        QTest::mouseClick(window.entriesView()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(window.entriesView()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Child<QLineEdit>(window, "EntryShares")->text(), QStringLiteral("50"));
        // Cancelling leaves edit mode and clears the form without a write.
        QTest::mouseClick(Child<QPushButton>(window, "CancelEdit"), Qt::LeftButton);
        QCOMPARE(add->text(), QStringLiteral("追加"));
        QCOMPARE(Child<QLineEdit>(window, "EntryShares")->text(), QString());
        QCOMPARE(entryRows(), QStringList({bigger, sell}));
        QCOMPARE(errors_, QStringList());
    }

    // Another program's change shows once the file's notice arrives; the filters and the
    // sorting apply to what it brought.
    void anotherProgramsChangeShowsAndFilters() {
        // Stays open through the test, as another program writing to the same file.
        tesuro::Journal other(file_.toStdString());
        other.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
        other.AddAccount("一般", tesuro::AccountKind::kGeneral, "");
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QAbstractItemModel& entries = *window.entriesView()->model();
        // The accounts exist but no entries yet.
        QCOMPARE(entries.rowCount(), 0);

        other.Add(Trade(tesuro::EntryKind::kBuy, "2025-03-03", 100, 800));
        tesuro::EntryDraft general = Trade(tesuro::EntryKind::kBuy, "2026-01-05", 300, 500);
        general.account = "一般";
        general.code = "9984";
        other.Add(general);
        other.Add(Trade(tesuro::EntryKind::kBuy, "2026-02-02", 200, 810));
        // The window has no part in these writes; the rows arrive only once the store learns the
        // file has changed.
        QTRY_COMPARE(entries.rowCount(), 3);
        // Two positions: 7203 in 特定 and 9984 in 一般.
        QTRY_COMPARE(window.positionsView()->model()->rowCount(), 2);
        // Reading the file is no change of it: nothing is read again while nothing changes.
        QSignalSpy reads(&store, &tesuro::JournalStore::changed);
        // 400 ms with no writes; no changed signal during it shows that the store's own read is
        // not taken as a change.
        QTest::qWait(400);
        QCOMPARE(reads.count(), 0);

        const auto codes = [&] { return Rows(entries, {tesuro::kCodeColumn}); };
        // Shares 300, 200 and 100 in descending order give the code order 9984, 7203, 7203.
        window.entriesView()->sortByColumn(tesuro::kSharesColumn, Qt::DescendingOrder);
        QCOMPARE(codes(), QStringList({"9984", "7203", "7203"}));
        auto* year = Child<QComboBox>(window, "YearFilter");
        // The 2025 buy drops out.
        year->setCurrentIndex(year->findData(2026));
        QCOMPARE(codes(), QStringList({"9984", "7203"}));
        auto* account = Child<QComboBox>(window, "AccountFilter");
        account->setCurrentIndex(account->findText(QStringLiteral("特定")));
        // Both filters at once leave the 2026 buy in 特定.
        QCOMPARE(Rows(entries, {tesuro::kDateColumn}), QStringList({"2026-02-02"}));
        // Index 0 lifts the year filter, as the counts that follow show.
        year->setCurrentIndex(0);
        Child<QLineEdit>(window, "CodeFilter")->setText(QStringLiteral("99"));
        // The code filter 99 together with the account 特定 matches nothing.
        QCOMPARE(entries.rowCount(), 0);
        account->setCurrentIndex(0);
        // With the account filter lifted too, only 9984 matches 99.
        QCOMPARE(codes(), QStringList({"9984"}));
        QCOMPARE(errors_, QStringList());
    }

    // The tax office's example of the average cost, then a sale at a loss that brings part of
    // the withheld tax back.
    void theYearPage() {
        {
            // The two buys give 815 a share, and the March sale makes 255,000. With 5,000 more at
            // 870, 9,000 shares cost 7,610,000, which is 846 a share; the May sale makes 6,000 ×
            // (950 − 846) = 624,000, and the June sale loses 1,000 × 146 = 146,000.
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            journal.AddAccount("NISA", tesuro::AccountKind::kNisa, "");
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 5000, 800));
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-02-02", 2000, 850));
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-03-02", 3000, 900));
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-04-01", 5000, 870));
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-05-01", 6000, 950));
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-06-01", 1000, 700));
            // Settles on 4 January: the next year's.
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-12-29", 1000, 900));
            // A NISA buy, whose account shows no gains and no tax in the rows below.
            tesuro::EntryDraft nisa = Trade(tesuro::EntryKind::kBuy, "2026-01-05", 1000, 1000);
            nisa.account = "NISA";
            journal.Add(nisa);
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        // Waits until the store has read the journal written above.
        QVERIFY(JournalRead(store));
        auto* year = Child<QComboBox>(window, "YearChoice");
        // Rows are listed by findData, by year number, not by list position.
        year->setCurrentIndex(year->findData(2026));
        const QAbstractItemModel& rows = *window.yearView()->model();
        // 879,000 of gains less 146,000: the tax on 733,000 after 178,568 withheld on 879,000.
        QCOMPARE(Rows(rows, {0, 2, 3, 4, 5, 6, 7, 8, 9}),
                 QStringList({"特定 879,000 146,000 733,000 0 178,568 29,660 148,908 ",
                              "NISA 0 0 0 0 0 0 0 1,400,000"}));
        // The tax moves on each settlement day with a sale; the chart's months add up the same.
        QCOMPARE(Rows(*window.movementsView()->model(), {0, 1, 2, 3, 4, 5}),
                 QStringList({"2026-03-04 特定 徴収 39,053 12,750 51,803",
                              "2026-05-08 特定 徴収 95,565 31,200 126,765",
                              "2026-06-03 特定 還付 -22,360 -7,300 -29,660"}));
        // Collects the twelve monthly values of both chart series as whole numbers for one text
        // comparison.
        QStringList nets;
        QStringList taxes;
        for (int month = 0; month < 12; ++month) {
            // Nets are each month's own figure, while taxes run on as a total for the year to
            // date.
            nets << QString::number(window.yearChart()->nets()->at(month), 'f', 0);
            taxes << QString::number(window.yearChart()->taxes()->at(month).y(), 'f', 0);
        }
        QCOMPARE(nets.join(QLatin1Char(' ')),
                 QStringLiteral("0 0 255000 0 624000 -146000 0 0 0 0 0 0"));
        QCOMPARE(taxes.join(QLatin1Char(' ')),
                 QStringLiteral("0 0 51803 51803 178568 148908 148908 148908 148908 148908 148908 "
                                "148908"));
        // A sale of 1,000 of the 2,000 shares held on 1 June, for a 10 % gain: its tax on top
        // of the year's net settled by its settlement day. The 1,000 held now are offered.
        window.positionsView()->selectRow(0);
        // The 1,000 shares held at the end are offered as the amount to sell.
        QCOMPARE(Child<QLineEdit>(window, "PlanShares")->text(), QStringLiteral("1000"));
        Child<QLineEdit>(window, "PlanShares")->setText(QStringLiteral("1000"));
        Child<QLineEdit>(window, "PlanTarget")->setText(QStringLiteral("10"));
        Child<QDateEdit>(window, "PlanDate")->setDate(QDate(2026, 6, 1));
        QTest::mouseClick(Child<QPushButton>(window, "PlanSale"), Qt::LeftButton);
        // tesuro-journal plan 特定 7203 1000 --rate 10 --date 2026-06-01 --tick STD:
        // price=953 proceeds=953000 cost=846000 gain=107000 net_gain=85262 national=16388
        // local=5350 break_even=846
        QCOMPARE(Child<QLabel>(window, "PlanResult")->text(),
                 QStringLiteral(
                     "売却単価 953 円・受渡代金 953,000 円・取得費 846,000 円・損益 107,000 円\n"
                     "この売却の税 21,738 円（所得税 16,388・住民税 5,350）・税引後 85,262 円\n"
                     "損益分岐点 846 円"));
        // One more share than the 2,000 held on that date: the result names the amount held
        // instead of a figure.
        Child<QLineEdit>(window, "PlanShares")->setText(QStringLiteral("2001"));
        QTest::mouseClick(Child<QPushButton>(window, "PlanSale"), Qt::LeftButton);
        QVERIFY2(
            Child<QLabel>(window, "PlanResult")->text().contains(QStringLiteral("2000 株です")),
            qPrintable(Child<QLabel>(window, "PlanResult")->text()));

        // The year as the return's working sheet, the same figures as the table.
        const QString sheet = folder_->filePath(QStringLiteral("year.csv"));
        // The export writes the same figures as the year's table, one CSV row per account.
        window.ExportYear(sheet);
        QCOMPARE(
            QString::fromUtf8(Bytes(sheet)),
            QStringLiteral("account,kind,year,gains,losses,net,dividends,withheld,refunded,tax\n"
                           "特定,withholding,2026,879000,146000,733000,0,178568,29660,148908\n"
                           "NISA,nisa,2026,0,0,0,0,0,0,0\n"));
        // A failed write says so.
        window.ExportYear(folder_->filePath(QStringLiteral("no/such/folder/year.csv")));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("書き出せません")), qPrintable(errors_[0]));
        errors_.clear();

        year->setCurrentIndex(year->findData(2027));
        // The 29 December sale settles in 2027: 1,000 × (900 − 846) = 54,000, taxed 8,270 + 2,700
        // = 10,970.
        QCOMPARE(Rows(rows, {0, 4, 8}), QStringList({"特定 54,000 10,970", "NISA 0 0"}));
        QCOMPARE(errors_, QStringList());
    }

    // A loss of 2025 in a general account carried into the gains of 2026 on the return.
    void theReturnEstimate() {
        {
            // All four trades are 1,000 shares of 7203 in the general account, so the loss of 2025
            // can be carried into 2026.
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("一般", tesuro::AccountKind::kGeneral, "");
            // Each tuple gives the kind, day and price for one trade.
            for (const auto& [kind, date, price] :
                 {std::tuple{tesuro::EntryKind::kBuy, "2025-03-03", 1000},
                  std::tuple{tesuro::EntryKind::kSell, "2025-04-01", 900},
                  std::tuple{tesuro::EntryKind::kBuy, "2026-03-02", 1000},
                  std::tuple{tesuro::EntryKind::kSell, "2026-04-01", 1300}}) {
                tesuro::EntryDraft d = Trade(kind, QString::fromLatin1(date), 1000, price);
                d.account = "一般";
                journal.Add(d);
            }
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(JournalRead(store));
        auto* year = Child<QComboBox>(window, "YearChoice");
        year->setCurrentIndex(year->findData(2025));
        // 2025 has the loss of 1,000 × (900 − 1,000) = −100,000 and nothing to take it off.
        QVERIFY2(window.returnEstimate()->text().contains(
                     QStringLiteral("損益 -100,000 円・配当 0 円・繰越損失の控除 0 円")),
                 qPrintable(window.returnEstimate()->text()));
        QVERIFY(
            window.returnEstimate()->text().contains(QStringLiteral("翌年への繰越 100,000 円")));
        year->setCurrentIndex(year->findData(2026));
        // 300,000 of gain less the 100,000 carried: 15.315 % and 5 % of 200,000.
        QCOMPARE(window.returnEstimate()->text(),
                 QStringLiteral("確定申告の見積もり（特定口座・源泉徴収なしと一般口座）: "
                                "損益 300,000 円・配当 0 円・繰越損失の控除 100,000 円・"
                                "課税される譲渡益 200,000 円と配当 0 円・税 40,630 円（所得税 "
                                "30,630・住民税 10,000）・翌年への繰越 0 円・期限切れ 0 円"));
        QCOMPARE(errors_, QStringList());
    }

    // A journal moved into the file's place (a backup put back) is the one shown, and the
    // window's next change goes to it, not to the file that went.
    void aJournalMovedIntoPlace() {
        {
            // The journal in place first holds one buy of 100 shares.
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(JournalRead(store));
        const QAbstractItemModel& entries = *window.entriesView()->model();
        QCOMPARE(entries.rowCount(), 1);
        const std::filesystem::path backup =
            folder_->filePath(QStringLiteral("b.db")).toStdString();
        {
            // The backup is a separate file with two buys, 500 shares in all.
            tesuro::Journal journal(backup);
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 300, 800));
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-02-02", 200, 810));
        }
        // rename replaces the journal file with the backup, as putting back a backup does.
        std::filesystem::rename(backup, file_.toStdString());
        // The store notices the replacement and shows the backup's two entries.
        QTRY_COMPARE(entries.rowCount(), 2);
        // A sale of 500 needs the backup's 500 shares; the file that was replaced held 100.
        store.Add(Trade(tesuro::EntryKind::kSell, "2026-03-02", 500, 900));
        QCOMPARE(entries.rowCount(), 3);
        // The sale is in the file now at the path, which is the moved-in backup.
        QCOMPARE(tesuro::Journal(file_.toStdString()).Entries().size(), std::size_t(3));
        QCOMPARE(errors_, QStringList());
    }

    // A file dropped onto the window is previewed without a write, row by row: the rows to
    // add, those there already, those skipped and why, those in error, by line; 取り込む adds
    // them, and the same file again has every row there already.
    void importWithItsPreview() {
        {
            // The accounts and entries in the order an export lists them, so that the
            // export below reads back to the same ids.
            tesuro::Journal journal(file_.toStdString());
            // The held buy settles on 20 May, which this entry sets by hand. The rakuten row for
            // the same buy carries that settlement day as well.
            journal.AddAccount("楽天証券 特定", tesuro::AccountKind::kWithholding, "");
            tesuro::EntryDraft held = Trade(tesuro::EntryKind::kBuy, "2024-05-16", 1000, 2800);
            held.account = "楽天証券 特定";
            held.settle = tesuro::DateFromText("2024-05-20");
            journal.Add(held);
            journal.AddAccount("一般", tesuro::AccountKind::kGeneral, "");
            held = Trade(tesuro::EntryKind::kBuy, "2024-06-03", 100, 2500);
            held.account = "一般";
            journal.Add(held);
        }
        // The CSV header; each file below starts with it, so its first data row is the file's
        // second line.
        const QString header =
            QStringLiteral("kind,account,account_kind,date,code,shares,price,fee,fee_tax\n");
        // The first row repeats the general account's held buy, so it is already there; the NISA
        // row names the account 成長, which does not exist yet.
        const QString good = folder_->filePath(QStringLiteral("good.csv"));
        {
            QFile file(good);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((header + QStringLiteral("buy,一般,general,2024-06-03,7203,100,2500,0,0\n"
                                                "sell,一般,general,2024-06-04,7203,100,2600,0,0\n"
                                                "buy,成長,nisa,2024-06-05,9984,10,9000,0,0\n"))
                           .toUtf8());
        }
        // 楽天証券's history: the held buy, a sale, a margin trade, a row of no real day.
        const auto rakutenRow = [](const char* date, const char* settle, const char* buySell,
                                   const char* margin, const char* shares, const char* price,
                                   const char* delivered) {
            // Builds one history row: 17 quoted fields, then 11 "-" for the margin columns,
            // matching the 28 header columns, each row ended by CRLF.
            std::string row = std::string("\"") + date + "\",\"" + settle +
                              "\",\"7203\",\"トヨタ\","
                              "\"東証\",\"特定\",\"現物\",\"" +
                              buySell + "\",\"" + margin + "\",\"-\",\"" + shares + "\",\"" +
                              price + "\",\"0\",\"0\",\"0\",\"源徴あり\",\"" + delivered + "\"";
            for (int c = 0; c < 11; ++c) {
                row += ",\"-\"";
            }
            return row + "\r\n";
        };
        const QString mixed = folder_->filePath(QStringLiteral("mixed.csv"));
        {
            QFile file(mixed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const std::string text =
                "約定日,受渡日,銘柄コード,銘柄名,市場名称,口座区分,取引区分,売買区分,信用区分,"
                "弁済期限,数量［株］,単価［円］,手数料［円］,税金等［円］,諸費用［円］,税区分,"
                "受渡金額［円］,建約定日,建単価［円］,建手数料［円］,建手数料消費税［円］,"
                "金利（支払）〔円〕,金利（受取）〔円〕,逆日歩／特別空売り料（支払）〔円〕,"
                "逆日歩（受取）〔円〕,貸株料,事務管理費〔円〕（税抜）,"
                "名義書換料〔円〕（税抜）\r\n" +
                rakutenRow("2024/5/16", "2024/5/20", "買付", "-", "1,000", "2,800", "2,800,000") +
                rakutenRow("2024/6/2", "2024/6/4", "売付", "-", "500", "3,000", "1,500,000") +
                rakutenRow("2024/6/3", "2024/6/5", "買建", "制度", "100", "3,100", "0") +
                rakutenRow("2025/2/30", "2025/3/4", "売付", "-", "100", "3,000", "300,000");
            // The history is written in CP932 encoding, not UTF-8.
            const std::string bytes = tesuro::journal_test::Cp932(text);
            file.write(bytes.data(), qint64(bytes.size()));
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        // The summary label gives the file, its format and the count of each state.
        const auto summary = [&] { return Child<QLabel>(window, "ImportSummary")->text(); };
        // Each row shown: its line, state, kind, shares, amount and note.
        const auto shown = [&] {
            // The line, state, kind, shares, amount and note of each preview row, joined by "|" so
            // that an empty cell still shows.
            const QAbstractItemModel* model = Child<QTableView>(window, "ImportPreview")->model();
            QStringList rows;
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (const int c : {tesuro::kImportLineColumn, tesuro::kImportStateColumn,
                                    tesuro::kImportKindColumn, tesuro::kImportSharesColumn,
                                    tesuro::kImportAmountColumn, tesuro::kImportNoteColumn}) {
                    cells << model->index(r, c).data().toString();
                }
                rows << cells.join(QLatin1Char('|'));
            }
            return rows;
        };
        auto* import = Child<QPushButton>(window, "ImportFile");
        // Counts entries and accounts read again from the file, to show that a preview writes
        // nothing.
        const auto held = [&] {
            tesuro::Journal journal(file_.toStdString());
            return std::pair(journal.Entries().size(), journal.Accounts().size());
        };

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(good)});
        // A drop of the good file carrying a local file URL.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Past the application, which takes a drop only within a drag of its own.
        static_cast<QObject&>(window).event(&drop);
        // The drop brings forward the page that holds the import preview.
        QVERIFY(Child<QTabWidget>(window, "JournalPages")
                    ->currentWidget()
                    ->isAncestorOf(window.importPage()));
        QVERIFY2(summary().contains(
                     QStringLiteral("追加する: 2　すでにある: 1　読み飛ばす: 0　エラー: 0")),
                 qPrintable(summary()));
        QVERIFY2(summary().startsWith(QStringLiteral("ファイル: ") + good +
                                      QStringLiteral("（Tesuro の CSV）")),
                 qPrintable(summary()));
        QCOMPARE(shown(), QStringList({QStringLiteral("2|すでにある|買付|100|250,000|"),
                                       QStringLiteral("3|追加する|売付|100|260,000|"),
                                       QStringLiteral("4|追加する|買付|10|90,000|")}));
        QVERIFY(import->isEnabled());
        // Two entries and two accounts still: the preview has written nothing.
        QCOMPARE(held(), std::pair(std::size_t(2), std::size_t(2)));

        // Previewing by name gives the same preview as a drop.
        window.PreviewImport(mixed);
        const QStringList rows = shown();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], QStringLiteral("2|すでにある|買付|1,000|2,800,000|"));
        QCOMPARE(rows[1], QStringLiteral("3|追加する|売付|500|1,500,000|"));
        // The margin trade is skipped with a note and has no shares or amount shown.
        QCOMPARE(rows[2], QStringLiteral("4|読み飛ばす|買建|||信用取引"));
        // 30 February is no real day: the row is in error and names the text as written.
        QVERIFY2(rows[3].startsWith(QStringLiteral("5|エラー|")) &&
                     rows[3].endsWith(QStringLiteral("'2025/2/30' は日付ではありません")),
                 qPrintable(rows[3]));
        // Every date as the entries show it; one that is no date as the file wrote it.
        const QAbstractItemModel* preview = Child<QTableView>(window, "ImportPreview")->model();
        QStringList dates;
        for (int r = 0; r < preview->rowCount(); ++r) {
            dates << preview->index(r, tesuro::kImportDateColumn).data().toString();
        }
        QCOMPARE(dates, QStringList({"2024-05-16", "2024-06-02", "2024-06-03", "2025/2/30"}));
        QVERIFY2(summary().contains(
                     QStringLiteral("追加する: 1　すでにある: 1　読み飛ばす: 1　エラー: 1")),
                 qPrintable(summary()));
        QVERIFY2(summary().contains(QStringLiteral("（楽天証券の取引履歴）")),
                 qPrintable(summary()));
        // One row in error keeps the import key disabled for the whole file.
        QVERIFY(!import->isEnabled());
        auto* filter = Child<QComboBox>(window, "ImportFilter");
        filter->setCurrentIndex(filter->findText(QStringLiteral("エラー")));
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown()[0].startsWith(QStringLiteral("5|")));
        filter->setCurrentIndex(0);
        // A row the file reads but the journal refuses is in error as well.
        const QString unknown = folder_->filePath(QStringLiteral("unknown.csv"));
        {
            QFile file(unknown);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The second row names an account that does not exist and gives no account kind.
            file.write((header + QStringLiteral("buy,一般,general,2024-06-07,7203,100,2500,0,0\n"
                                                "buy,どこ,,2024-06-07,7203,100,2500,0,0\n"))
                           .toUtf8());
        }
        window.PreviewImport(unknown);
        QCOMPARE(shown().size(), 2);
        // The file reads the row, but the journal refuses it for the missing account, so it shows
        // as an error with no amount.
        QVERIFY2(shown()[1].startsWith(QStringLiteral("3|エラー|買付|100||")) &&
                     shown()[1].contains(QStringLiteral("口座 'どこ' はありません")),
                 qPrintable(shown()[1]));
        QVERIFY(!import->isEnabled());
        QCOMPARE(held(), std::pair(std::size_t(2), std::size_t(2)));

        // The good file again; this time its rows are taken in.
        window.PreviewImport(good);
        QTest::mouseClick(import, Qt::LeftButton);
        // Two entries added and one account, 成長, made for the NISA row.
        QCOMPARE(held(), std::pair(std::size_t(4), std::size_t(3)));
        QVERIFY2(
            summary().contains(QStringLiteral("2 行を取り込みました（1 行はすでにありました）")),
            qPrintable(summary()));
        QCOMPARE(window.entriesView()->model()->rowCount(), 4);
        // The same file once more: every row is already there, and the import key stays disabled.
        window.PreviewImport(good);
        QVERIFY2(summary().contains(QStringLiteral("追加する: 0　すでにある: 3")),
                 qPrintable(summary()));
        for (const QString& row : shown()) {
            QVERIFY2(row.contains(QStringLiteral("|すでにある|")), qPrintable(row));
        }
        QVERIFY(!import->isEnabled());

        // The export imports back into an empty journal as the same entries.
        const QString exported = folder_->filePath(QStringLiteral("out.csv"));
        window.ExportEntries(exported);
        const std::filesystem::path copy =
            folder_->filePath(QStringLiteral("copy.db")).toStdString();
        // A new, empty journal in another file receives the exported entries.
        tesuro::Journal fresh(copy);
        const QByteArray csv = Bytes(exported);
        // Reads the export's bytes with no account given as std::nullopt; the CSV itself names
        // each row's account.
        tesuro::ImportFile(fresh, std::string_view(csv.constData(), std::size_t(csv.size())),
                           std::nullopt);
        // Compares whole entries, ids included, which is why the setup adds accounts and entries
        // in the order an export lists them.
        QCOMPARE(fresh.Entries(), tesuro::Journal(file_.toStdString()).Entries());
        // An export to a missing folder reports a single error.
        window.ExportEntries(folder_->filePath(QStringLiteral("no/such/folder/out.csv")));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("書き出せません")), qPrintable(errors_[0]));
    }

    void foreignFilesAreReportedAndLeftUntouched_data() {
        // An empty sql value makes the case a plain text file rather than a SQLite database.
        QTest::addColumn<QString>("sql");  // empty: a text file
        QTest::addColumn<QString>("message");
        QTest::newRow("not SQLite") << QString() << QStringLiteral("ではありません");
        QTest::newRow("another program's tables")
            << QStringLiteral("CREATE TABLE note (text TEXT); INSERT INTO note VALUES ('x');")
            << QStringLiteral("Tesuro の取引記録ではありません");
        QTest::newRow("a newer journal")
            << QStringLiteral(
                   "PRAGMA application_id = 1414746698; PRAGMA user_version = 99;"
                   "CREATE TABLE account (id INTEGER PRIMARY KEY);")
            << QStringLiteral("新しい");
    }
    void foreignFilesAreReportedAndLeftUntouched() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        if (sql.isEmpty()) {
            QFile text(file_);
            QVERIFY(text.open(QIODevice::WriteOnly));
            // A plain CSV text, repeated 40 times, written in the journal's place.
            text.write(QByteArray("date,code\n2026-01-05,7203\n").repeated(40));
        } else {
            // Makes the database and runs the case's statements in it.
            tesuro::sqlite::Database db(file_.toStdString(),
                                        tesuro::sqlite::Database::Mode::kCreate, 0);
            db.Execute(sql.toStdString());
        }
        // The bytes before the tab opens, so any write can be seen.
        const QByteArray before = Bytes(file_);
        tesuro::JournalTab tab(file_.toStdString());
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto* problem = Child<QLabel>(tab, "JournalTabProblem");
        // The tab shows the problem with a message that fits the case.
        QVERIFY2(problem->isVisible() && problem->text().contains(message),
                 qPrintable(problem->text()));
        QTest::mouseClick(Child<QPushButton>(tab, "OpenJournal"), Qt::LeftButton);
        tesuro::JournalWindow* window = tab.journalWindow();
        QVERIFY(window != nullptr && window->isVisible());
        // The journal window shows the same problem and its pages are disabled.
        QCOMPARE(Child<QLabel>(*window, "JournalProblem")->text(), problem->text());
        QVERIFY(!Child<QWidget>(*window, "JournalPages")->isEnabled());
        // Adding from the form is refused with a single error.
        window->AddFromForm();
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(Bytes(file_), before);
        // No other file appears beside the journal, and the journal's bytes are unchanged.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"journal.db"}));
    }

    // A journal another program holds locked is reported, and opens once it is free; a write
    // refused by the lock shows the error and leaves the table as it was.
    void aBusyJournal() {
        // Stays open through the test with one account and one buy.
        tesuro::Journal other(file_.toStdString());
        other.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
        other.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
        // A separate connection that takes an exclusive lock; the unique_ptr lets the test drop it
        // at the end.
        auto lock = std::make_unique<tesuro::sqlite::Database>(
            file_.toStdString(), tesuro::sqlite::Database::Mode::kOpenExisting, 0);
        lock->Execute("BEGIN EXCLUSIVE");
        // A store with 50 as its second argument, where aReadUnderWay passes 3000.
        tesuro::JournalStore store(file_.toStdString(), 50);
        // Under the exclusive lock, loading fails: the store stays closed, and its problem names
        // the journal as in use.
        store.Load();
        QVERIFY(!store.isOpen());
        QVERIFY2(store.problem().contains(QStringLiteral("使用中")), qPrintable(store.problem()));
        lock->Execute("ROLLBACK");
        tesuro::JournalWindow window(store);
        // Showing the window tries the load again; with the lock gone, it opens.
        window.show();  // tries again
        QVERIFY(store.isOpen());
        QVERIFY(JournalRead(store));
        QCOMPARE(window.entriesView()->model()->rowCount(), 1);

        // The lock is taken again, so the removal cannot write.
        lock->Execute("BEGIN EXCLUSIVE");
        window.entriesView()->selectRow(0);
        window.RemoveSelected();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("使用中")), qPrintable(errors_[0]));
        // The failed removal changes nothing and leaves no step to undo.
        QCOMPARE(window.entriesView()->model()->rowCount(), 1);
        QVERIFY(!window.undoStack().canUndo());
        lock.reset();
    }

    // The journal's problem is in the language in use, and follows a switch of language.
    void aForeignJournalIsReportedInTheLanguageInUse() {
        {
            // The scope closes the database before the tab opens it.
            tesuro::sqlite::Database db(file_.toStdString(),
                                        tesuro::sqlite::Database::Mode::kCreate, 0);
            db.Execute("CREATE TABLE note (text TEXT)");
        }
        tesuro::JournalTab tab(file_.toStdString());
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // The language switches after the tab exists, so its problem text must follow the switch.
        tesuro::UseLanguage(tesuro::Language::English);
        // The English text is the file's path with the message after it.
        const QString english = file_ + QStringLiteral(" is not a Tesuro journal");
        auto* problem = Child<QLabel>(tab, "JournalTabProblem");
        QCOMPARE(problem->text(), english);
        QTest::mouseClick(Child<QPushButton>(tab, "OpenJournal"), Qt::LeftButton);
        tesuro::JournalWindow* window = tab.journalWindow();
        QVERIFY(window != nullptr);
        QCOMPARE(Child<QLabel>(*window, "JournalProblem")->text(), english);

        // Switching back gives the Japanese text for the same problem.
        tesuro::UseLanguage(tesuro::Language::Japanese);
        QCOMPARE(problem->text(), file_ + QStringLiteral(" は Tesuro の取引記録ではありません"));
    }

    // The journal is read off the window's thread: the window shows what it had until the read
    // ends, a busy bar while the read takes long, and a read that began before a change does
    // not bring back the rows from before it.
    void aReadUnderWay() {
        tesuro::Journal other(file_.toStdString());
        other.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
        other.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
        // A store with 3000 as its second argument, where aBusyJournal passes 50.
        tesuro::JournalStore store(file_.toStdString(), 3000);
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(JournalRead(store));
        auto* busy = Child<QProgressBar>(window, "JournalReading");
        // No read under way, so the busy bar is hidden.
        QVERIFY(!busy->isVisible());
        const QAbstractItemModel& entries = *window.entriesView()->model();
        QCOMPARE(entries.rowCount(), 1);

        // A second buy, then the lock, so the reload cannot read it yet.
        other.Add(Trade(tesuro::EntryKind::kBuy, "2026-02-02", 100, 810));
        tesuro::sqlite::Database lock(file_.toStdString(),
                                      tesuro::sqlite::Database::Mode::kOpenExisting, 0);
        lock.Execute("BEGIN EXCLUSIVE");
        // The reload waits behind the lock, and the store reports a load in progress.
        store.Reload();
        QVERIFY(store.isLoading());
        // The bar appears only after the read has gone on for a while, hence the polling; the
        // table keeps its one row meanwhile.
        QTRY_VERIFY(busy->isVisible());
        QCOMPARE(busy->format(), QStringLiteral("取引帳を読んでいます…"));
        QCOMPARE(entries.rowCount(), 1);
        // Releasing the lock lets the read end; the bar hides and both buys show.
        lock.Execute("ROLLBACK");
        QTRY_VERIFY(!busy->isVisible());
        QVERIFY(JournalRead(store));
        QCOMPARE(entries.rowCount(), 2);

        store.Reload();
        // Waits until the thread pool is done: the read has ended, but its result has not reached
        // the window's thread.
        QThreadPool::globalInstance()->waitForDone();  // read, not yet taken in
        QVERIFY(store.isLoading());
        // The sale is added while that read is still to be taken in; the table shows three rows at
        // once.
        store.Add(Trade(tesuro::EntryKind::kSell, "2026-03-02", 50, 900));
        QCOMPARE(entries.rowCount(), 3);
        // When the older read is taken in, it does not bring back the two rows it saw.
        QVERIFY(JournalRead(store));
        QCOMPARE(entries.rowCount(), 3);
        QCOMPARE(store.contents().entries.size(), std::size_t(3));
        QVERIFY(!busy->isVisible());
        QCOMPARE(errors_, QStringList());
    }

    // A store that goes while its read waits for a lock: the read ends without it.
    void aStoreGoneBeforeItsReadEnds() {
        // Held in a unique_ptr so the store can be destroyed while its read still waits.
        auto store = std::make_unique<tesuro::JournalStore>(file_.toStdString(), 3000);
        store->Load();
        QVERIFY(JournalRead(*store));
        tesuro::sqlite::Database lock(file_.toStdString(),
                                      tesuro::sqlite::Database::Mode::kOpenExisting, 0);
        lock.Execute("BEGIN EXCLUSIVE");
        // The reload's read waits behind the exclusive lock.
        store->Reload();
        QVERIFY(store->isLoading());
        // The store goes while the read is still blocked.
        store.reset();
        // Releasing the lock lets the read end with no store to deliver to.
        lock.Execute("ROLLBACK");
        QThreadPool::globalInstance()->waitForDone();
        // Runs events still pending from the ended read; the test passes if nothing goes wrong
        // here.
        QCoreApplication::processEvents();
    }

    // The journal window opened and closed (after an edit, an import or a file dialog), or left
    // open, then the language switched both ways on the rules page and saved each time: the
    // main window lives on, the journal window opens in the new language, and the file holds
    // each choice.
    void aLanguageSwitchAfterTheJournalWindow_data() {
        // What happens in the journal window before the switch: nothing, an edit, an import or an
        // export's file dialog.
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("leftOpen");
        // Each of the four closes the window before the switch.
        for (const char* between : {"nothing", "an edit", "an import", "a file dialog"}) {
            QTest::newRow(between) << QString::fromLatin1(between) << false;
        }
        // Two more keep the journal window open while the language changes.
        QTest::newRow("left open after an edit") << QStringLiteral("an edit") << true;
        QTest::newRow("left open after an import") << QStringLiteral("an import") << true;
    }
    void aLanguageSwitchAfterTheJournalWindow() {
        QFETCH(QString, between);
        QFETCH(bool, leftOpen);
        // Uses the default journal path, which the main window's tab opens; the file is removed
        // and written again for each row.
        const QString journal = QString::fromStdString(tesuro::DefaultJournalPath().string());
        QFile::remove(journal);
        {
            tesuro::Journal other(journal.toStdString());
            other.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            other.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
        }
        // A CSV row for the account 一般, used by the import case.
        const QString trades = folder_->filePath(QStringLiteral("trades.csv"));
        {
            QFile file(trades);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                "kind,account,account_kind,date,code,shares,price,fee,fee_tax\n"
                "buy,一般,general,2026-02-03,9984,10,9000,0,0\n");
        }
        // A settings file already exists, so the main window starts without its first-start
        // question.
        const QString settings = folder_->filePath(QStringLiteral("Tesuro.Ini"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[RegStatus]\nRegistered=1\n");
        }
        tesuro::TForm1 form(settings.toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* tab = form.findChild<tesuro::JournalTab*>();
        QVERIFY(tab != nullptr);
        auto* pages = Child<QTabWidget>(form, "PageControl1");

        // English first, then Japanese. Each switch gives the radio button to click, the text the
        // saved settings must hold, the journal title and the Apply key's text.
        const struct {
            const char* radio;
            const char* saved;
            QString title;
            QString apply;
        } switches[] = {
            {"ViewLanguage1", "LANG=en", QStringLiteral("Tesuro — Journal"),
             QStringLiteral("Apply")},
            {"ViewLanguage0", "LANG=ja", QStringLiteral("Tesuro — 取引帳"), QStringLiteral("変更")},
        };
        // The comma operator makes the void keyClick part of a true result once the main window is
        // active.
        const auto openJournal = [&] {
            form.activateWindow();
            return QTest::qWaitForWindowActive(&form) &&
                   (QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier), true);
        };
        for (const auto& to : switches) {
            pages->setCurrentIndex(0);
            QVERIFY(openJournal());
            // QPointer turns null if the window is deleted, unlike a raw pointer.
            QPointer<tesuro::JournalWindow> window = tab->journalWindow();
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(JournalRead(tab->store()));
            if (between == QLatin1String("an edit")) {
                window->entriesView()->selectRow(0);
                // Edits the first entry's shares from 100 to 200 through the form; the edit can
                // then be undone.
                QTest::mouseClick(Child<QPushButton>(*window, "EditEntry"), Qt::LeftButton);
                Child<QLineEdit>(*window, "EntryShares")->setText(QStringLiteral("200"));
                QTest::mouseClick(Child<QPushButton>(*window, "AddEntry"), Qt::LeftButton);
                QVERIFY(window->undoStack().canUndo());
            } else if (between == QLatin1String("an import")) {
                // Previews the trades file and imports its row through the import key.
                window->PreviewImport(trades);
                QTest::mouseClick(Child<QPushButton>(*window, "ImportFile"), Qt::LeftButton);
            } else if (between == QLatin1String("a file dialog")) {
                // The export's file dialog, given up as soon as it shows.
                QTimer giveUp;
                giveUp.setInterval(20);
                connect(&giveUp, &QTimer::timeout, [] {
                    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                        dialog->reject();
                    }
                });
                giveUp.start();
                QTest::mouseClick(Child<QPushButton>(*window, "ExportEntries"), Qt::LeftButton);
            }
            if (!leftOpen) {
                window->close();
                QVERIFY(!window->isVisible());
            }

            // Page index 2 holds the language choice and the apply and save keys.
            pages->setCurrentIndex(2);
            auto* radio = Child<QAbstractButton>(form, to.radio);
            // Clicked 4 pixels from the left edge, halfway down the button.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
            QTest::qWait(0);  // what the event loop had to do after the switch
            // Apply's text shows the switch to the new language has taken effect.
            QCOMPARE(Child<QAbstractButton>(form, "RulesApply")->text(), to.apply);
            QVERIFY(Press(form, "RulesSave"));
            QFile saved(settings);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // The saved file holds the chosen language, LANG=en or LANG=ja.
            QVERIFY2(saved.readAll().contains(to.saved), to.saved);

            if (leftOpen) {
                // A journal window left open is still there and visible after the switch.
                QVERIFY(tab->journalWindow() != nullptr);
                QVERIFY(tab->journalWindow()->isVisible());
            }
            pages->setCurrentIndex(0);
            QVERIFY(openJournal());
            QVERIFY(tab->journalWindow() != nullptr);
            // The window after the switch has its title in the new language.
            QCOMPARE(tab->journalWindow()->windowTitle(), to.title);
            QVERIFY(QTest::qWaitForWindowExposed(tab->journalWindow()));
            tab->journalWindow()->close();
        }
        form.close();
        QCOMPARE(errors_, QStringList());
    }

    // The window opens inside the screen's available area, however large the place it was
    // last closed with, and no page makes it wider than the screen: its pages scroll. Run at
    // 100 % and, as window_journal_fits_200, at 200 %.
    void theWindowFitsTheScreen() {
        // Makes the folder for the place file, which may not exist yet.
        const QString placeFile = QFile::decodeName(tesuro::JournalWindowPlaceFile().c_str());
        QDir().mkpath(QFileInfo(placeFile).path());
        // First an empty place file, then a saved place of 3000 by 2000 at the origin, larger than
        // a usual screen.
        for (const char* place : {"", "[Window]\nX=0\nY=0\nWidth=3000\nHeight=2000\n"}) {
            {
                QFile file(placeFile);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(place);
            }
            tesuro::JournalStore store(file_.toStdString());
            tesuro::JournalWindow window(store);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The available area leaves out parts of the screen the desktop reserves.
            const QRect room = window.screen()->availableGeometry();
            // The whole frame, not only the inner area, must lie within the available area.
            QVERIFY2(room.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1 %2x%3")
                                    .arg(place)
                                    .arg(room.width())
                                    .arg(window.frameGeometry().width())));
            // The minimum size hint fits on the screen too, so no page can force the window wider
            // or taller than it.
            QVERIFY(window.minimumSizeHint().width() <= room.width());
            QVERIFY(window.minimumSizeHint().height() <= room.height());
            QVERIFY(window.minimumWidth() <= room.width());
            window.close();
        }
        QFile::remove(placeFile);
    }

    // Undo and redo from every page, their keys naming the change.
    void undoOnEveryPage() {
        {
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 800));
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(JournalRead(store));
        window.entriesView()->selectRow(0);
        // Removes the only entry, so undo has one step to offer.
        window.RemoveSelected();
        auto* undo = Child<QToolButton>(window, "UndoJournalKey");
        auto* redo = Child<QToolButton>(window, "RedoJournalKey");
        auto* pages = Child<QTabWidget>(window, "JournalPages");
        // On each page the undo key is visible and names the change; undo brings the row back and
        // redo takes it away again.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QVERIFY(undo->isVisible());
            QCOMPARE(undo->text(), QStringLiteral("元に戻す: 7203 の買付の削除"));
            QTest::mouseClick(undo, Qt::LeftButton);
            QCOMPARE(window.entriesView()->model()->rowCount(), 1);
            QCOMPARE(redo->text(), QStringLiteral("やり直す: 7203 の買付の削除"));
            QTest::mouseClick(redo, Qt::LeftButton);
            QCOMPARE(window.entriesView()->model()->rowCount(), 0);
        }
        // After the loop the removal is done; undoing it leaves nothing to undo, so the key shows
        // only its plain name.
        window.undoStack().undo();
        QCOMPARE(undo->text(), QStringLiteral("元に戻す"));
        QCOMPARE(errors_, QStringList());
    }

    // The year's chart follows a dark palette and back, and its yen axis groups its figures
    // and names its unit.
    // Prices typed as lines: a bad line refuses them all and names itself; then the positions
    // at today's prices with their totals, a price of an earlier day marked, and the year-end
    // page for 17 December 2026.
    void pricesAndTheYearEnd() {
        // The positions use today's prices, so the expected rows are built from today's date.
        const QDate today = QDate::currentDate();
        {
            tesuro::Journal journal(file_.toStdString());
            journal.AddAccount("特定", tesuro::AccountKind::kWithholding, "");
            journal.AddAccount("NISA", tesuro::AccountKind::kNisa, "");
            // 500,000 realised in March: 76,575 + 25,000 withheld.
            journal.Add(Trade(tesuro::EntryKind::kBuy, "2026-01-05", 2000, 1000));
            journal.Add(Trade(tesuro::EntryKind::kSell, "2026-03-02", 1000, 1500));
            // 9984 bought at 2,000 a share and priced at 1,800 below, a loss.
            tesuro::EntryDraft losing = Trade(tesuro::EntryKind::kBuy, "2026-02-02", 1000, 2000);
            losing.code = "9984";
            journal.Add(losing);
            tesuro::EntryDraft nisa = Trade(tesuro::EntryKind::kBuy, "2026-01-05", 100, 3000);
            nisa.account = "NISA";
            nisa.code = "8001";
            journal.Add(nisa);
            // Three days old on the positions page.
            journal.SetPrice(
                {"8001", tesuro::DateOf(today.addDays(-3)), tesuro::Money::FromYen(3100)});
        }
        tesuro::JournalStore store(file_.toStdString());
        tesuro::JournalWindow window(store);
        window.show();
        QVERIFY(JournalRead(store));

        Child<QTabWidget>(window, "JournalPages")->setCurrentIndex(1);
        // Page index 1 holds the key that opens the price dialog.
        QVERIFY(Press(window, "EnterPrices"));
        auto* dialog = window.findChild<tesuro::PriceEntryDialog*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        dialog->lines()->setPlainText(QStringLiteral("7203 1600\n9984 abc\n\n9984\n"));
        QVERIFY(Press(*dialog, "SavePrices"));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("2 行目")) &&
                     errors_[0].contains(QStringLiteral("4 行目")) &&
                     !errors_[0].contains(QStringLiteral("1 行目")),
                 qPrintable(errors_[0]));
        errors_.clear();
        QVERIFY(dialog->isVisible());  // kept, to be put right
        // None of the lines is written; only the price for 8001 set earlier remains.
        QCOMPARE(tesuro::Journal(file_.toStdString()).Prices().size(), std::size_t(1));
        // A price the journal refuses (0) writes none of the others either.
        dialog->lines()->setPlainText(QStringLiteral("7203 1600\n9984 0"));
        QVERIFY(Press(*dialog, "SavePrices"));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("2 行目")), qPrintable(errors_[0]));
        errors_.clear();
        QCOMPARE(tesuro::Journal(file_.toStdString()).Prices().size(), std::size_t(1));
        // Tabs and the ideographic space part a line too.
        dialog->lines()->setPlainText(QStringLiteral("7203\t1600\n\n9984\u30001800\n"));
        QVERIFY(Press(*dialog, "SavePrices"));
        QCOMPARE(errors_, QStringList());
        QTRY_VERIFY(window.findChild<tesuro::PriceEntryDialog*>() == nullptr ||
                    !window.findChild<tesuro::PriceEntryDialog*>()->isVisible());
        // The two new prices join the earlier one.
        QCOMPARE(tesuro::Journal(file_.toStdString()).Prices().size(), std::size_t(3));

        const QString day = QString::fromStdString(tesuro::DateText(tesuro::DateOf(today)));
        const QAbstractItemModel& positions = *window.positionsView()->model();
        using tesuro::kPositionCodeColumn;
        // 7203: 1,000 × 1,600 = 1,600,000 against 1,000,000 cost. 9984: 1,800,000 against
        // 2,000,000. 8001: 100 × 3,100 = 310,000 against 300,000.
        QCOMPARE(Rows(positions,
                      {tesuro::kPositionAccountColumn, kPositionCodeColumn,
                       tesuro::kPositionSharesColumn, tesuro::kPositionCostColumn,
                       tesuro::kPositionPriceColumn, tesuro::kPositionPriceDateColumn,
                       tesuro::kPositionMarketValueColumn, tesuro::kPositionUnrealizedColumn}),
                 QStringList({"特定 7203 1,000 1,000,000 1,600 " + day + " 1,600,000 600,000",
                              "特定 9984 1,000 2,000,000 1,800 " + day + " 1,800,000 -200,000",
                              "NISA 8001 100 300,000 3,100 " +
                                  QString::fromStdString(
                                      tesuro::DateText(tesuro::DateOf(today.addDays(-3)))) +
                                  " 310,000 10,000"}));
        // Only the 8001 price is three days old, and only its tooltip says so.
        for (int row = 0; row < 3; ++row) {
            const QModelIndex price = positions.index(row, tesuro::kPositionPriceColumn);
            QCOMPARE(price.data(Qt::ToolTipRole).toString().contains(QStringLiteral("3 日前")),
                     row == 2);
        }
        // 特定: 3,000,000 cost and 3,400,000 value; with NISA's 300,000 and 310,000 the total comes
        // to 3,300,000 and 3,710,000.
        QCOMPARE(
            window.positionsTotal()->text(),
            QStringLiteral("特定: 取得費 3,000,000 円・時価 3,400,000 円・評価損益 400,000 円\n"
                           "NISA: 取得費 300,000 円・時価 310,000 円・評価損益 10,000 円\n"
                           "合計: 取得費 3,300,000 円・時価 3,710,000 円・評価損益 410,000 円"));
        // The positions' chart: cost against market value, by account and code.
        tesuro::PositionsValueChart& value = *window.positionsChart();
        QCOMPARE(value.positions()->categories(),
                 QStringList({"特定\n7203", "特定\n9984", "NISA\n8001"}));
        // Index 1 is 特定's 9984: 2,000,000 cost against 1,800,000 value.
        QCOMPARE(value.costs()->at(1), 2000000.0);
        QCOMPARE(value.values()->at(1), 1800000.0);
        QCOMPARE(value.values()->at(2), 310000.0);

        // The year-end page on 17 December, at that day's prices: each sale settles on 21
        // December. Selling 9984 at a loss of 200,000 takes the year's net from 500,000 to
        // 300,000: 30,630 + 10,000 of this year's tax given back. 7203's gain of 600,000 on top
        // of 500,000 withholds 91,890 + 30,000; NISA none.
        auto* older = new tesuro::PriceEntryDialog(store, &window);
        older->lines()->setPlainText(QStringLiteral("7203 1600\n9984 1800\n8001 3100"));
        // Saves the same prices dated 17 December 2026, the day the year-end page reads.
        QVERIFY(older->Save(tesuro::Date{2026, 12, 17}));
        tesuro::YearEndPage& page = *window.yearEndPage();
        page.date()->setDate(QDate(2026, 12, 17));
        QCOMPARE(page.year()->value(), 2026);
        // 28 December is the last trade date that settles within 2026; the NISA room is counted up
        // to that date.
        QCOMPARE(page.summary()->text(),
                 QStringLiteral("2026年の年内受渡最終日 2026-12-28・NISA枠の残り 2,100,000 円"
                                "（2026-12-28 の約定まで）"));
        // 9984 sold: −200,000 takes the net from 500,000 to 300,000, giving back 76,575 − 45,945 =
        // 30,630 and 25,000 − 15,000 = 10,000. A same-day buy-back averages (2,000,000 +
        // 1,800,000) / 2,000 = 1,900, and selling 1,000 at 1,800 then loses 100,000. 7203:
        // 1,100,000 × 15.315 % = 168,465 less 76,575 is 91,890.
        QCOMPARE(Rows(*page.view()->model(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                 QStringList(
                     {"特定 9984 1,000 2,000 1,800 1,800,000 -200,000 2026-12-21 -200,000 "
                      "-30,630 -10,000 -159,370 同日に買い戻すと損益 -100,000 円・平均取得単価 "
                      "1,900 円、2026-12-18 に買い戻すと損失は残り平均取得単価 1,800 円",
                      "特定 7203 1,000 1,000 1,600 1,600,000 600,000 2026-12-21 600,000 "
                      "91,890 30,000 478,110 ",
                      "NISA 8001 100 3,000 3,100 310,000 10,000 2026-12-21 10,000 0 0 10,000 "}));
        // The chart by account: 特定's two, then NISA's.
        tesuro::YearEndChart& chart = *page.chart();
        QCOMPARE(chart.positions()->categories(),
                 QStringList({"特定\n7203", "特定\n9984", "NISA\n8001"}));
        QCOMPARE(chart.unrealized()->at(0), 600000.0);
        QCOMPARE(chart.unrealized()->at(1), -200000.0);
        // Each sale's tax in all: 91,890 + 30,000 = 121,890 for 7203, −40,630 for 9984, none for
        // NISA.
        QCOMPARE(chart.taxes()->at(0), 121890.0);
        QCOMPARE(chart.taxes()->at(1), -40630.0);
        QCOMPARE(chart.taxes()->at(2), 0.0);
        // After the last trade date the sale settles in 2027 and gives nothing back this year.
        page.date()->setDate(QDate(2026, 12, 29));
        // Sets the page's year back to 2026, the year whose tax the row is read for.
        page.year()->setValue(2026);
        QVERIFY2(Rows(*page.view()->model(), {1, 7, 9, 10})
                     .contains(QStringLiteral("9984 2027-01-04 0 0")),
                 qPrintable(Rows(*page.view()->model(), {1, 7, 9, 10}).join(QLatin1Char('|'))));
        QCOMPARE(errors_, QStringList());
    }

    // The store's prices on a date, taken from those it read, are the journal's own answer.
    void theStoresPricesOnADateAreTheJournals() {
        // 400 prices from a small linear congruential generator with a fixed seed, so each run
        // makes the same rows.
        std::vector<tesuro::PriceRow> rows;
        unsigned seed = 12345;
        const auto next = [&seed](unsigned below) {
            // The low 8 bits are shifted away before the modulo, since they repeat in short
            // cycles.
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % below;
        };
        for (int i = 0; i < 400; ++i) {
            tesuro::PriceRow row;
            row.line = i + 1;
            // Twelve codes over 200 days leave room for the same code and day to come up more than
            // once.
            row.price.code = std::to_string(1000 + next(12));
            row.price.date = tesuro::DateOf(QDate(2026, 1, 1).addDays(next(200)));
            // FromRaw takes the stored unit directly, so prices are not limited to whole yen.
            row.price.price = tesuro::Money::FromRaw(std::int64_t(1 + next(5000000)));
            rows.push_back(row);
        }
        tesuro::JournalStore store(file_.toStdString());
        store.Load();
        QVERIFY(JournalRead(store));
        // The store writes the rows; a fresh Journal then reads the same file for the answers to
        // compare.
        store.SetPrices(rows);
        tesuro::Journal journal(file_.toStdString());
        QCOMPARE(store.prices(), journal.Prices());
        // From five days before the first price to ten days after the last, covering days that
        // come before any price.
        for (int day = -5; day < 210; ++day) {
            const tesuro::Date date = tesuro::DateOf(QDate(2026, 1, 1).addDays(day));
            QVERIFY(store.PricesOn(date) == journal.PricesOn(date));
        }
    }

    void theYearChartFollowsThePalette() {
        // A new chart starts in the light theme.
        tesuro::YearChart chart;
        QCOMPARE(chart.chart()->theme(), QChart::ChartThemeLight);
        QPalette dark = chart.palette();
        // A dark window colour with light text switches the chart to the dark theme.
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        chart.setPalette(dark);
        QCOMPARE(chart.chart()->theme(), QChart::ChartThemeDark);
        // A palette built from a light grey goes back to the light theme.
        chart.setPalette(QPalette(QColor(240, 240, 240)));
        QCOMPARE(chart.chart()->theme(), QChart::ChartThemeLight);
        // The first vertical axis is the yen axis, titled 円.
        auto* yen = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
        QVERIFY(yen != nullptr);
        QCOMPARE(yen->titleText(), QStringLiteral("円"));
        QVERIFY(chart.chart()->localizeNumbers());
        // The chart's locale groups the thousands: 1,250,000.
        QCOMPARE(chart.chart()->locale().toString(1250000.0, 'f', 0), QStringLiteral("1,250,000"));
    }

  private:
    // A unique_ptr so that init can make a new folder for each test and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> folder_;
    // journal.db in the test's folder; most tests open their store and window on it.
    QString file_;
    // The messages gathered since init; a test clears it after checking an error it expected.
    QStringList errors_;
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after it, which the
// next line does.
TESURO_WINDOW_TEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
