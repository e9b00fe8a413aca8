// tesuro-screenshot DIR: renders the pages of the window, with the default settings and the
// purchase-cost example on the display, to DIR/calc.png, DIR/option.png and DIR/rules.png,
// the fee table editor holding the per-trade band example to DIR/fee-table-editor.png, and
// the chart page after 500/1000/10 with every section and regime shown to DIR/chart.png and
// that chart as its PNG key saves it to DIR/chart-large.png, and the first start's question to
// DIR/first-start.png; from a sample journal of this year (main/sample_journal.h) the journal
// page to DIR/journal-tab.png and the journal window's entries, positions with a planned sale
// and year to DIR/journal-entries.png, DIR/journal-positions.png and DIR/journal-year.png;
// then the same in English to DIR/calc-en.png, DIR/option-en.png and so on. The desktop's
// language plays no part, and the sample journal lives in a temporary XDG_DATA_HOME: the
// user's journal is never opened.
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

#include "journal/journal_path.h"
#include "main/application.h"
#include "main/chart_page.h"
#include "main/error_box.h"
#include "main/fee_table_editor.h"
#include "main/first_start.h"
#include "main/form1.h"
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

// The journal window's pages: the entries, the positions with a planned sale of the rest of
// 6321 for a 10 % gain, and the year.
bool RenderJournalWindow(tesuro::JournalWindow& window, const QDir& folder,
                         tesuro::Language language) {
    bool failed = false;
    window.resize(1100, 640);
    QApplication::processEvents();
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
    QApplication::processEvents();
    bool failed = !Save(form, folder, "journal-tab", language);
    tab->OpenWindow();
    tesuro::JournalWindow* window = tab->journalWindow();
    failed = window == nullptr || !RenderJournalWindow(*window, folder, language) || failed;
    if (window != nullptr) {
        window->close();
    }
    pages.setCurrentIndex(0);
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
