// tesuro-screenshot DIR: renders the pages of the window, with the default settings and the
// purchase-cost example on the display, to DIR/calc.png, DIR/option.png and DIR/rules.png,
// the fee table editor holding the per-trade band example to DIR/fee-table-editor.png, and
// the chart page after 500/1000/10 with every section and regime shown to DIR/chart.png and
// that chart as its PNG key saves it to DIR/chart-large.png, and the first start's question to
// DIR/first-start.png; from a sample journal of this year (main/sample_journal.h) the journal
// page to DIR/journal-tab.png and the journal window's entries, positions with a planned sale
// and year to DIR/journal-entries.png, DIR/journal-positions.png and DIR/journal-year.png, and
// the import preview of a broker's file to DIR/journal-import.png;
// then the same in English to DIR/calc-en.png, DIR/option-en.png and so on. The desktop's
// language plays no part, and the sample journal lives in a temporary XDG_DATA_HOME: the
// user's journal is never opened.
#include <iconv.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/trading_calendar.h"
#include "journal/csv_table.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/journal_path.h"
#include "main/application.h"
#include "main/chart_page.h"
#include "main/error_box.h"
#include "main/fee_table_editor.h"
#include "main/first_start.h"
#include "main/form1.h"
#include "main/journal_import_page.h"
#include "main/journal_store.h"
#include "main/journal_tab.h"
#include "main/journal_tables.h"
#include "main/journal_window.h"
#include "main/sample_journal.h"
#include "main/translations.h"

namespace {

bool Press(QWidget& form, const char* name) {
    auto* key = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (key != nullptr) {
        key->click();
    }
    return key != nullptr;
}

// The picture's file: the name, "-en" in English, and ".png".
QString PictureFile(const QDir& folder, const char* name, tesuro::Language language) {
    return folder.filePath(QString::fromLatin1(name) + (language == tesuro::Language::English
                                                            ? QStringLiteral("-en.png")
                                                            : QStringLiteral(".png")));
}

bool Save(QWidget& form, const QDir& folder, const char* name, tesuro::Language language) {
    const QString path = PictureFile(folder, name, language);
    if (!form.grab().save(path)) {
        std::fprintf(stderr, "tesuro-screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Until the store has read its file.
void WaitForTheRead(const tesuro::JournalStore& store) {
    while (store.isLoading()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QApplication::processEvents();
}

// A 岡三 trade history of this year: two buys the journal holds already, a sale to add, a margin
// trade it skips and a row whose delivered amount does not add up.
std::string BrokerHistory(int year) {
    const auto day = [year](int month, int d, int settleAfter) {
        tesuro::CivilDate date{year, month, d};
        if (!tesuro::IsBusinessDay(date)) {
            date = tesuro::BusinessDayAfter(date, 1);
        }
        const auto slashed = [](tesuro::CivilDate c) {
            return std::to_string(c.year) + "/" + std::to_string(c.month) + "/" +
                   std::to_string(c.day);
        };
        return std::pair(slashed(date), slashed(tesuro::BusinessDayAfter(date, settleAfter)));
    };
    std::string text =
        "約定日,銘柄コード,銘柄名,市場,取引区分,預り,課税,約定数量,約定単価,手数料/諸経費等,"
        "税額,受渡日,受渡金額,決済損益\r\n";
    const auto row = [&](int month, int d, const char* rest, const char* delivered) {
        const auto [date, settle] = day(month, d, 2);
        std::string line(rest);
        const std::size_t at = line.find('|');
        text += date + "," + line.substr(0, at) + "," + settle + "," + delivered + "," +
                line.substr(at + 1) + "\r\n";
    };
    row(10, 1, "6321,みなと精機,東証,現物買,特定,,100,2500,535,53|", "250588");
    row(10, 2, "8410,あおば銀行,東証,現物買,特定,,200,1000,535,53|", "200588");
    row(11, 4, "6321,みなと精機,東証,現物売,特定,,100,2700,535,53|", "269412");
    row(11, 5, "2914,やまと食品,東証,信用新規買,特定,,100,3900,0,0|", "0");
    row(11, 6, "8410,あおば銀行,東証,現物売,特定,,100,1050,535,53|", "100000");
    return tesuro::Cp932OfUtf8(text);
}

// The import page's preview of BrokerHistory() against a journal of its own that holds the
// file's first two rows.
bool RenderImportPreview(const QDir& folder, tesuro::Language language) {
    const QTemporaryDir place;
    const std::string history = BrokerHistory(QDate::currentDate().year());
    if (!place.isValid()) {
        return false;
    }
    const QString file = place.filePath(QStringLiteral("trade-history.csv"));
    const std::filesystem::path journalFile =
        QFile::encodeName(place.filePath(QStringLiteral("journal.db"))).toStdString();
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(history.data(), qint64(history.size())) != qint64(history.size())) {
            return false;
        }
        tesuro::Journal journal(journalFile);
        tesuro::ParsedFile parsed = tesuro::ParseImportFile(history, std::nullopt);
        parsed.rows.resize(2);
        journal.Import(parsed.rows);
    }
    tesuro::JournalStore store(journalFile);
    tesuro::JournalWindow window(store, place.filePath(QStringLiteral("place.ini")).toStdString(),
                                 nullptr);
    window.resize(1100, 480);
    window.show();
    WaitForTheRead(store);
    window.PreviewImport(file);
    QApplication::processEvents();
    return Save(window, folder, "journal-import", language);
}

// The journal window's pages: the entries, the positions with a planned sale of the rest of
// 6321 for a 10 % gain, and the year.
bool RenderJournalWindow(tesuro::JournalWindow& window, const QDir& folder,
                         tesuro::Language language) {
    bool failed = false;
    window.resize(1100, 640);
    WaitForTheRead(window.store());
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("JournalPages"));
    if (pages == nullptr) {
        return false;
    }
    pages->setCurrentIndex(0);
    failed = !Save(window, folder, "journal-entries", language) || failed;

    pages->setCurrentIndex(1);
    QTableView* positions = window.positionsView();
    int chosen = -1;
    for (int row = 0; row < positions->model()->rowCount(); ++row) {
        const QModelIndex code = positions->model()->index(row, tesuro::kPositionCodeColumn);
        if (code.data().toString() == QStringLiteral("6321")) {
            chosen = row;
        }
    }
    auto* target = window.findChild<QLineEdit*>(QStringLiteral("PlanTarget"));
    auto* date = window.findChild<QDateEdit*>(QStringLiteral("PlanDate"));
    failed = chosen < 0 || target == nullptr || date == nullptr || failed;
    if (!failed) {
        positions->selectRow(chosen);
        target->setText(QStringLiteral("10"));
        // A trade date after the sample's entries, in their year.
        QDate day(QDate::currentDate().year(), 12, 1);
        while (day.dayOfWeek() > 5) {
            day = day.addDays(1);
        }
        date->setDate(day);
        failed = !Press(window, "PlanSale") || failed;
    }
    // The result's lines take their height in the layout's next pass.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::processEvents();
    }
    failed = !Save(window, folder, "journal-positions", language) || failed;

    pages->setCurrentIndex(2);
    QApplication::processEvents();
    failed = !Save(window, folder, "journal-year", language) || failed;
    return !failed;
}

// The main window's journal page, then the journal window it opens.
bool RenderJournal(tesuro::TForm1& form, QTabWidget& pages, const QDir& folder,
                   tesuro::Language language) {
    auto* tab = form.findChild<tesuro::JournalTab*>();
    if (tab == nullptr) {
        return false;
    }
    pages.setCurrentWidget(tab);
    WaitForTheRead(tab->store());
    bool failed = !Save(form, folder, "journal-tab", language);
    tab->OpenWindow();
    tesuro::JournalWindow* window = tab->journalWindow();
    failed = window == nullptr || !RenderJournalWindow(*window, folder, language) || failed;
    if (window != nullptr) {
        window->close();
    }
    pages.setCurrentIndex(0);
    try {
        failed = !RenderImportPreview(folder, language) || failed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tesuro-screenshot: the import preview: %s\n", e.what());
        failed = true;
    }
    return !failed;
}

// Every picture in one language, by a window of its own; false when one fails.
bool Render(const QDir& folder, tesuro::Language language) {
    bool failed = false;
    tesuro::SetDesktopLanguage([language] { return language; });
    const QTemporaryDir settings;  // no settings file: the defaults
    tesuro::TForm1 form(settings.filePath(QStringLiteral("Tesuro.Ini")).toStdString());
    form.show();
    for (const char* key :
         {"Button5", "Button10", "Button10", "Button14", "Button1", "Button12", "Button15"}) {
        failed = !Press(form, key) || failed;
    }
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    failed = pages == nullptr || !Save(form, folder, "calc", language) || failed;
    if (pages != nullptr) {
        pages->setCurrentIndex(1);
        failed = !Save(form, folder, "option", language) || failed;
        pages->setCurrentIndex(2);
        failed = !Save(form, folder, "rules", language) || failed;
        failed = !Press(form, "UnitBandsEdit") || failed;
        auto* editor = form.findChild<tesuro::FeeTableEditor*>();
        failed = editor == nullptr || failed;
        if (editor != nullptr) {
            editor->LoadExample(2);  // the per-trade band plan
            QApplication::processEvents();
            failed = !Save(*editor, folder, "fee-table-editor", language) || failed;
            editor->reject();
        }
        // Before the chart's settings change, so that the option page shows no unsaved mark.
        failed = !RenderJournal(form, *pages, folder, language) || failed;
        pages->setCurrentIndex(1);
        for (const char* box : {"CheckBox2", "CheckBox4"}) {
            auto* check = form.findChild<QCheckBox*>(QString::fromLatin1(box));
            failed = check == nullptr || failed;
            if (check != nullptr) {
                check->setChecked(true);
            }
        }
        failed = !Press(form, "Button16") || failed;
        pages->setCurrentIndex(0);
        for (const char* key :
             {"Button13", "Button5", "Button10", "Button10", "Button14", "Button1", "Button12",
              "Button14", "Button1", "Button10", "Button15"}) {
            failed = !Press(form, key) || failed;
        }
        pages->setCurrentIndex(3);
        // The chart is drawn apart once its page shows; its views follow in the next turn.
        while (form.drawingChart()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QApplication::processEvents();
        failed = !Save(form, folder, "chart", language) || failed;
        auto* chart = form.findChild<tesuro::ChartPage*>();
        failed = chart == nullptr ||
                 !chart->SavePng(PictureFile(folder, "chart-large", language)) || failed;
    }
    // The first start's question, as a window without a settings file asks it.
    tesuro::FirstStartDialog question(&form);
    question.show();
    QApplication::processEvents();
    failed = !Save(question, folder, "first-start", language) || failed;
    return !failed;
}

}  // namespace

int main(int argc, char** argv) {
    tesuro::SetDesktopLanguage([] { return tesuro::Language::Japanese; });
    tesuro::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tesuro-screenshot DIR\n");
        return 2;
    }
    bool failed = false;
    tesuro::SetErrorReporter([&failed](const QString& text) {
        std::fprintf(stderr, "tesuro-screenshot: %s\n", qPrintable(text));
        failed = true;
    });
    // The form opens the journal of XDG_DATA_HOME: the sample's, in a folder of its own.
    const QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "tesuro-screenshot: cannot make a temporary folder\n");
        return 1;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const std::filesystem::path journal = tesuro::DefaultJournalPath();
    if (!journal.string().starts_with(QFile::encodeName(data.path()).toStdString())) {
        std::fprintf(stderr, "tesuro-screenshot: the journal is not in the temporary folder\n");
        return 1;
    }
    try {
        tesuro::MakeSampleJournal(journal, QDate::currentDate().year());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tesuro-screenshot: the sample journal: %s\n", e.what());
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const tesuro::Language language :
         {tesuro::Language::Japanese, tesuro::Language::English}) {
        failed = !Render(folder, language) || failed;
    }
    return failed ? 1 : 0;
}
