#include "main/journal_tab.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "journal/account_year.h"
#include "main/error_box.h"
#include "main/grouped_numbers.h"
#include "main/journal_busy_bar.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/journal_window.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

QTableWidgetItem* Item(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    if (number) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

}  // namespace

JournalTab::JournalTab(const std::filesystem::path& journalFile, int busyMilliseconds,
                       QWidget* parent)
    : QWidget(parent), store_(new JournalStore(journalFile, busyMilliseconds, this)) {
    setObjectName(QStringLiteral("JournalTab"));
    year_ = new QLabel(this);
    year_->setObjectName(QStringLiteral("JournalYear"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("JournalTabProblem"));
    problem_->setWordWrap(true);
    open_ = new QPushButton(this);
    open_->setObjectName(QStringLiteral("OpenJournal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(year_);
    layout->addStretch(1);  // the table's place until the page is first shown
    layout->addWidget(new JournalBusyBar(*store_, this));
    layout->addWidget(problem_);
    layout->addWidget(open_);
    problem_->hide();
    ShowTexts();

    connect(open_, &QPushButton::clicked, this, &JournalTab::OpenWindow);
    connect(store_, &JournalStore::changed, this, &JournalTab::Refresh);
}

void JournalTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Accounts();
    store_->Load();
}

// The table is made when first needed: its header's size is worked out from its font, which
// costs the start-up some milliseconds of font matching for a page seldom shown first.
QTableWidget& JournalTab::Accounts() {
    if (accounts_ != nullptr) {
        return *accounts_;
    }
    accounts_ = new QTableWidget(0, 4, this);
    accounts_->setObjectName(QStringLiteral("JournalAccounts"));
    accounts_->verticalHeader()->hide();
    accounts_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accounts_->setTextElideMode(Qt::ElideRight);
    accounts_->setSelectionMode(QAbstractItemView::NoSelection);
    accounts_->setFocusPolicy(Qt::NoFocus);
    auto* box = static_cast<QVBoxLayout*>(layout());
    delete box->takeAt(1);  // the stretch held its place
    box->insertWidget(1, accounts_, 1);
    ShowTexts();
    return *accounts_;
}

void JournalTab::ShowTexts() {
    if (accounts_ != nullptr) {
        accounts_->setHorizontalHeaderLabels({
            QCoreApplication::translate("JournalWindow", "口座"),
            QCoreApplication::translate("JournalWindow", "種類"),
            QCoreApplication::translate("JournalWindow", "損益"),
            QCoreApplication::translate("JournalWindow", "源泉税"),
        });
    }
    open_->setText(QCoreApplication::translate("JournalWindow", "取引帳を開く"));
}

void JournalTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) {
        return;
    }
    ShowTexts();
    if (store_->isOpen() || !store_->problem().isEmpty()) {
        Refresh();
    }
    if (window_ != nullptr) {
        ReplaceWindow();
    }
}

// The journal window sets its texts as it builds its pages, so a new one is built; its undo
// history goes with the old one. The old one is still among the widgets the language change
// is being delivered to (the main window's children), so it is only hidden and cut off from
// the journal here, and the event loop destroys it once the change has been delivered.
void JournalTab::ReplaceWindow() {
    JournalWindow* old = window_;
    window_ = nullptr;
    const bool shown = old->isVisible();
    const QRect geometry = old->geometry();
    old->hide();
    old->setEnabled(false);
    disconnect(store_, nullptr, old, nullptr);
    disconnect(old, nullptr, this, nullptr);
    old->deleteLater();
    if (shown) {
        OpenWindow();
        window_->setGeometry(geometry);
    }
}

// The figures and the name whole, the kind cut to what is left: the page is 269 pixels wide.
void JournalTab::FitColumns() {
    if (accounts_ == nullptr) {
        return;
    }
    accounts_->resizeColumnsToContents();
    int others = 0;
    for (const int column : {0, 2, 3}) {
        others += accounts_->columnWidth(column);
    }
    const int left = accounts_->viewport()->width() - others;
    if (left < accounts_->columnWidth(1)) {
        accounts_->setColumnWidth(
            1, std::max(left, accounts_->horizontalHeader()->minimumSectionSize()));
    }
}

void JournalTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitColumns();
}

JournalWindow* JournalTab::journalWindow() const {
    return window_;
}

// The window belongs to the main window, not to this page, so that it stays open whichever
// page is shown.
void JournalTab::OpenWindow() {
    if (window_ == nullptr) {
        window_ = new JournalWindow(*store_, window());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool JournalTab::eventFilter(QObject* watched, QEvent* event) {
    // A minimized window's hiding is spontaneous; a closed one's is not.
    if (watched == window() && event->type() == QEvent::Hide && !event->spontaneous() &&
        window_ != nullptr) {
        window_->close();
    }
    return QWidget::eventFilter(watched, event);
}

// The year is today's: the net and the tax of the sales and dividends settled so far.
void JournalTab::Refresh() {
    const int year = QDate::currentDate().year();
    year_->setText(QCoreApplication::translate("JournalWindow", "%1年の損益と源泉徴収").arg(year));
    problem_->setText(store_->problem());
    problem_->setVisible(!store_->problem().isEmpty());
    Accounts().setRowCount(0);
    RunReportingErrors([&] {
        const JournalContents& contents = store_->contents();
        const std::vector<AccountYear> years =
            AccountYears(contents.entries, contents.accounts, year);
        accounts_->setRowCount(int(years.size()));
        for (int row = 0; row < int(years.size()); ++row) {
            const AccountYear& y = years[std::size_t(row)];
            accounts_->setItem(row, 0, Item(ToQString(y.account.name)));
            accounts_->setItem(row, 1, Item(AccountKindText(y.account.kind)));
            accounts_->setItem(row, 2, Item(GroupedWhole(y.net), true));
            accounts_->setItem(row, 3, Item(GroupedWhole(y.tax.national + y.tax.local), true));
        }
    });
    FitColumns();
}

JournalTab* AddJournalTab(QWidget& window, QTabWidget& pages,
                          const std::filesystem::path& journalFile) {
    auto* tab = new JournalTab(journalFile, Journal::kBusyMilliseconds, &pages);
    pages.addTab(tab, QStringLiteral("journal"));
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), &window);
    open->setContext(Qt::WindowShortcut);
    QObject::connect(open, &QShortcut::activated, tab, &JournalTab::OpenWindow);
    window.installEventFilter(tab);
    return tab;
}

}  // namespace tesuro
