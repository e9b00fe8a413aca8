/*
 * Builds the journal window: tabbed pages for entries, positions, the tax year, the year end and
 * import, all over one JournalStore, with undo and redo buttons above them. Each change of the
 * store emits changed, which runs Refresh to refill the entry, position, year and movement models
 * and the filters' choices, keeping the user's choices where they still exist. Adds, edits and
 * removes are made in the store first and only then pushed onto the undo stack, whose commands
 * skip their first redo. The window's place is saved half a second after the last move or resize
 * and again on close.
 */
#include "main/journal_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <set>

#include "engine/error.h"
#include "journal/tesuro_csv.h"
#include "journal/year_months.h"
#include "journal/year_sheet.h"
#include "main/error_box.h"
#include "main/journal_account_form.h"
#include "main/journal_busy_bar.h"
#include "main/journal_entry_form.h"
#include "main/journal_import_page.h"
#include "main/journal_price_entry.h"
#include "main/journal_sale_plan.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/journal_undo.h"
#include "main/journal_year_chart.h"
#include "main/journal_year_end.h"
#include "main/text_conversion.h"
#include "main/window_place.h"

namespace tesuro {
namespace {

// A table sorted by a click on a column's header; at first by `sortColumn`, or in the model's
// order for -1. Rows of one key keep the model's order.
QTableView* TableView(const char* name, QAbstractItemModel* model, int sortColumn,
                      QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    // The indicator is set before sorting is enabled, because enabling sorts at once by the
    // indicator's column; with -1 the proxy keeps the source model's row order.
    view->horizontalHeader()->setSortIndicator(sortColumn, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are read-only; an entry is changed only through the entry form, so that each change
    // reaches the undo stack.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// A page in a scroll area, so that no page's widest row sets the window's least width: on a
// small screen, or at 200 %, the window still fits and the page scrolls.
QScrollArea* Scrolled(QWidget* page, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(page);
    // The page is stretched to the area's size, and scroll bars appear only when the area is
    // smaller than the page needs.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace

// Delegates with the default file that holds the window's place.
JournalWindow::JournalWindow(JournalStore& store, QWidget* parent)
    : JournalWindow(store, JournalWindowPlaceFile(), parent) {}

JournalWindow::JournalWindow(JournalStore& store, std::filesystem::path placeFile, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), placeFile_(std::move(placeFile)) {
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QCoreApplication::translate("JournalWindow", "Tesuro — 取引帳"));
    // The size when no saved place exists; RestoreWindowPlace below overrides it with a stored
    // one.
    resize(960, 600);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("JournalProblem"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("JournalPages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problem_);
    layout->addWidget(new JournalBusyBar(store_, this));
    layout->addWidget(pages_);

    // 取引
    auto* entriesPage = new QWidget(pages_);
    accountFilter_ = new QComboBox(entriesPage);
    accountFilter_->setObjectName(QStringLiteral("AccountFilter"));
    yearFilter_ = new QComboBox(entriesPage);
    yearFilter_->setObjectName(QStringLiteral("YearFilter"));
    codeFilter_ = new QLineEdit(entriesPage);
    codeFilter_->setObjectName(QStringLiteral("CodeFilter"));
    codeFilter_->setPlaceholderText(QCoreApplication::translate("JournalWindow", "コード"));
    codeFilter_->setClearButtonEnabled(true);
    // The proxy belongs to the window; its source is the entries_ member, so both live exactly as
    // long as the window.
    entriesShown_ = new EntryFilter(this);
    entriesShown_->setSourceModel(&entries_);
    // Sorting uses each cell's sort key rather than its shown text, so amounts and dates order as
    // values and not as strings.
    entriesShown_->setSortRole(kSortRole);
    entriesView_ = TableView("EntriesView", entriesShown_, kDateColumn, entriesPage);
    form_ = new JournalEntryForm(entriesPage);
    remove_ = new QPushButton(QCoreApplication::translate("JournalWindow", "選択した記録を削除"),
                              entriesPage);
    remove_->setObjectName(QStringLiteral("RemoveEntry"));
    edit_ = new QPushButton(QCoreApplication::translate("JournalWindow", "選択した記録を編集"),
                            entriesPage);
    edit_->setObjectName(QStringLiteral("EditEntry"));
    export_ = new QPushButton(QCoreApplication::translate("JournalWindow", "CSV に書き出す…"),
                              entriesPage);
    export_->setObjectName(QStringLiteral("ExportEntries"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(
        new QLabel(QCoreApplication::translate("JournalWindow", "絞り込み"), entriesPage));
    filters->addWidget(accountFilter_);
    filters->addWidget(yearFilter_);
    filters->addWidget(codeFilter_);
    filters->addStretch();
    filters->addWidget(export_);
    filters->addWidget(edit_);
    filters->addWidget(remove_);
    auto* entriesLayout = new QVBoxLayout(entriesPage);
    entriesLayout->addLayout(filters);
    entriesLayout->addWidget(entriesView_);
    entriesLayout->addWidget(form_);
    entriesLayout->addWidget(new JournalAccountForm(store_, entriesPage));
    pages_->addTab(Scrolled(entriesPage, pages_),
                   QCoreApplication::translate("JournalWindow", "取引"));

    // 保有
    auto* positionsPage = new QWidget(pages_);
    positionsShown_ = new QSortFilterProxyModel(this);
    positionsShown_->setSourceModel(&positions_);
    positionsShown_->setSortRole(kSortRole);
    // Positions keep the model's order until a header is clicked; only one can be chosen, since
    // the sale plan is of one position.
    positionsView_ = TableView("PositionsView", positionsShown_, -1, positionsPage);
    positionsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    positionsTotal_ = new QLabel(positionsPage);
    positionsTotal_->setObjectName(QStringLiteral("PositionsTotal"));
    positionsTotal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    enterPrices_ =
        new QPushButton(QCoreApplication::translate("JournalWindow", "価格を入力…"), positionsPage);
    enterPrices_->setObjectName(QStringLiteral("EnterPrices"));
    salePlan_ = new SalePlanPanel(store_, positionsPage);
    auto* positionsLayout = new QVBoxLayout(positionsPage);
    positionsLayout->addWidget(positionsView_);
    auto* positionsRow = new QHBoxLayout;
    positionsRow->addWidget(positionsTotal_, 1);
    positionsRow->addWidget(enterPrices_, 0, Qt::AlignTop);
    positionsLayout->addLayout(positionsRow);
    positionsChart_ = new PositionsValueChart(positionsPage);
    positionsLayout->addWidget(positionsChart_);
    positionsLayout->addWidget(salePlan_);
    pages_->addTab(Scrolled(positionsPage, pages_),
                   QCoreApplication::translate("JournalWindow", "保有"));

    // 年間
    auto* yearPage = new QWidget(pages_);
    yearChoice_ = new QComboBox(yearPage);
    yearChoice_->setObjectName(QStringLiteral("YearChoice"));
    auto* yearShown = new QSortFilterProxyModel(this);
    yearShown->setSourceModel(&year_);
    yearShown->setSortRole(kSortRole);
    yearView_ = TableView("YearView", yearShown, -1, yearPage);
    auto* yearLayout = new QVBoxLayout(yearPage);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(yearChoice_);
    yearRow->addWidget(new QLabel(
        QCoreApplication::translate("JournalWindow", "受渡日で数えた年の損益と税"), yearPage));
    yearRow->addStretch();
    exportYear_ = new QPushButton(
        QCoreApplication::translate("JournalWindow", "年間を CSV に書き出す…"), yearPage);
    exportYear_->setObjectName(QStringLiteral("ExportYear"));
    yearRow->addWidget(exportYear_);
    yearLayout->addLayout(yearRow);
    yearLayout->addWidget(yearView_);
    returnEstimate_ = new QLabel(yearPage);
    returnEstimate_->setObjectName(QStringLiteral("ReturnEstimate"));
    returnEstimate_->setWordWrap(true);
    returnEstimate_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    yearLayout->addWidget(returnEstimate_);
    auto* movementsShown = new QSortFilterProxyModel(this);
    movementsShown->setSourceModel(&movements_);
    movementsShown->setSortRole(kSortRole);
    movementsView_ = TableView("MovementsView", movementsShown, -1, yearPage);
    yearChart_ = new YearChart(yearPage);
    auto* yearBottom = new QHBoxLayout;
    yearBottom->addWidget(movementsView_, 2);
    yearBottom->addWidget(yearChart_, 3);
    // The stretch of 1 gives this row the page's extra height, split 2 to 3 between the movements
    // table and the chart.
    yearLayout->addLayout(yearBottom, 1);
    pages_->addTab(Scrolled(yearPage, pages_),
                   QCoreApplication::translate("JournalWindow", "年間"));

    // 年末
    yearEnd_ = new YearEndPage(store_, pages_);
    pages_->addTab(Scrolled(yearEnd_, pages_),
                   QCoreApplication::translate("JournalWindow", "年末"));

    // 取り込み
    import_ = new JournalImportPage(store_, pages_);
    pages_->addTab(Scrolled(import_, pages_),
                   QCoreApplication::translate("JournalWindow", "取り込み"));
    // Drops are accepted only as dragEnterEvent and dropEvent allow: one local file while the
    // journal is open.
    setAcceptDrops(true);

    // Above the pages, so that they undo and redo from every page, naming the change.
    QAction* undo =
        undo_.createUndoAction(this, QCoreApplication::translate("JournalWindow", "元に戻す"));
    // Ctrl+Z undoes and Ctrl+Shift+Z redoes the latest change on undo_.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setObjectName(QStringLiteral("UndoJournal"));
    QAction* redo =
        undo_.createRedoAction(this, QCoreApplication::translate("JournalWindow", "やり直す"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setObjectName(QStringLiteral("RedoJournal"));
    // Builds a slot for one action: when the stack has no change to name (an empty text) the
    // button shows the verb alone, otherwise "verb: change", the change being the text a
    // TrackedChange set, such as "%1 の%2の追加" filled with the code and kind.
    const auto named = [](QAction* action, const char* word) {
        return [action, word](const QString& change) {
            const QString verb = QCoreApplication::translate("JournalWindow", word);
            action->setText(
                change.isEmpty()
                    ? verb
                    : QCoreApplication::translate("JournalWindow", "%1: %2").arg(verb, change));
        };
    };
    connect(&undo_, &QUndoStack::undoTextChanged, undo,
            named(undo, QT_TRANSLATE_NOOP("JournalWindow", "元に戻す")));
    connect(&undo_, &QUndoStack::redoTextChanged, redo,
            named(redo, QT_TRANSLATE_NOOP("JournalWindow", "やり直す")));
    auto* changes = new QHBoxLayout;
    for (QAction* action : {undo, redo}) {
        // The actions are in no menu, so they are added to the window for their shortcuts to work,
        // and WindowShortcut lets them fire whichever page has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        auto* key = new QToolButton(this);
        key->setDefaultAction(action);
        key->setToolButtonStyle(Qt::ToolButtonTextOnly);
        key->setObjectName(action->objectName() + QStringLiteral("Key"));
        changes->addWidget(key);
    }
    changes->addStretch();
    // Index 0 puts the undo and redo row above the problem label and the pages.
    layout->insertLayout(0, changes);

    connect(form_, &JournalEntryForm::addRequested, this, &JournalWindow::AddFromForm);
    connect(form_, &JournalEntryForm::replaceRequested, this, &JournalWindow::ReplaceFromForm);
    connect(remove_, &QPushButton::clicked, this, &JournalWindow::RemoveSelected);
    connect(edit_, &QPushButton::clicked, this, &JournalWindow::EditSelected);
    connect(entriesView_, &QTableView::doubleClicked, this, &JournalWindow::EditSelected);
    connect(export_, &QPushButton::clicked, this, [this] {
        // An empty path means the dialog was cancelled, and nothing is written.
        const QString path = QFileDialog::getSaveFileName(
            this, QCoreApplication::translate("JournalWindow", "書き出すファイル"),
            QStringLiteral("journal.csv"),
            QCoreApplication::translate("JournalWindow", "CSV (*.csv)"));
        if (!path.isEmpty()) {
            ExportEntries(path);
        }
    });
    connect(exportYear_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QCoreApplication::translate("JournalWindow", "書き出すファイル"),
            QStringLiteral("year-%1.csv").arg(yearChoice_->currentData().toInt()),
            QCoreApplication::translate("JournalWindow", "CSV (*.csv)"));
        if (!path.isEmpty()) {
            ExportYear(path);
        }
    });
    connect(enterPrices_, &QPushButton::clicked, this, [this] {
        auto* dialog = new PriceEntryDialog(store_, this);
        // The dialog deletes itself when closed; open shows it window-modal without blocking this
        // slot.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    // Any of the three filters changing re-applies all three from the widgets' current values.
    connect(accountFilter_, &QComboBox::currentIndexChanged, this, &JournalWindow::ApplyFilters);
    connect(yearFilter_, &QComboBox::currentIndexChanged, this, &JournalWindow::ApplyFilters);
    connect(codeFilter_, &QLineEdit::textChanged, this, &JournalWindow::ApplyFilters);
    // The view's selection model exists only once its model is set, which TableView has done.
    connect(positionsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JournalWindow::ChoosePosition);
    connect(yearChoice_, &QComboBox::currentIndexChanged, this, &JournalWindow::RefreshYear);
    // Connected before the first Refresh, so that no change of the store after it is missed.
    connect(&store_, &JournalStore::changed, this, &JournalWindow::Refresh);
    // The first fill; it needs every widget above to exist, since Refresh reads and sets them all.
    Refresh();

    // Restored after the contents are built, so that the stored size is not overridden by the
    // layout's first sizing.
    RestoreWindowPlace(*this, placeFile_);
    placeSave_.setSingleShot(true);
    // Each move or resize restarts the timer, so a drag that sends many events writes the place
    // once, 500 ms after the last.
    placeSave_.setInterval(500);
    connect(&placeSave_, &QTimer::timeout, this, [this] { SaveWindowPlace(*this, placeFile_); });
}

// A place that cannot be written is no reason to trouble the user: the window opens at its
// default size next time. A maximized window keeps the place it had before.
void JournalWindow::closeEvent(QCloseEvent* event) {
    // A pending save is dropped, since the close saves at once; a minimized, maximized or
    // full-screen window saves nothing, keeping its normal place.
    placeSave_.stop();
    if (isVisible() && !isMinimized() && !isMaximized() && !isFullScreen()) {
        SaveWindowPlace(*this, placeFile_);
    }
    QWidget::closeEvent(event);
}

void JournalWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The base handler runs first so that the window's new geometry is in place before it is
    // queued for saving.
    PlaceChanged();
}

void JournalWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceChanged();
}

void JournalWindow::PlaceChanged() {
    // Geometry in these states is not the window's normal place, so it never starts a save.
    if (isVisible() && !isMinimized() && !isMaximized() && !isFullScreen()) {
        placeSave_.start();
    }
}

void JournalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fitting into the screen is done on the first show only; later shows keep wherever the user
    // put the window.
    if (!fitted_) {
        fitted_ = true;
        FitIntoScreen(*this);
    }
    // Asks the store to load each time the window is shown, not only the first.
    store_.Load();
}

void JournalWindow::PreviewImport(const QString& path) {
    // Each tab's widget is the QScrollArea around its page, not the page, so the import tab is
    // found by ancestry rather than by comparing with import_.
    for (int page = 0; page < pages_->count(); ++page) {
        if (pages_->widget(page)->isAncestorOf(import_)) {
            pages_->setCurrentIndex(page);
        }
    }
    import_->Preview(path);
}

namespace {

// The one local file a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
    // Several files, no URL, or a URL that is not a local file all give an empty text, which the
    // drag handlers refuse.
    if (data == nullptr || data->urls().size() != 1 || !data->urls()[0].isLocalFile()) {
        return {};
    }
    return data->urls()[0].toLocalFile();
}

}  // namespace

void JournalWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without accepting here no drop follows; with the journal closed the drag shows as refused.
    if (store_.isOpen() && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void JournalWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    // Checked again because the journal may have closed between the drag entering and the drop.
    if (store_.isOpen() && !path.isEmpty()) {
        event->acceptProposedAction();
        PreviewImport(path);
    }
}

namespace {

// Replaces the file by the text in one step; a failure raises and leaves it as it was.
void WriteWhole(const QString& path, const std::string& text) {
    // QSaveFile writes to a separate file and commit puts it in place, so a failed open, a short
    // write or a failed commit leaves the old file untouched, and the error names the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        throw Error(ToString(
            QCoreApplication::translate("JournalWindow", "%1 に書き出せません").arg(path)));
    }
}

}  // namespace

void JournalWindow::ExportEntries(const QString& path) {
    // Errors thrown inside, including WriteWhole's, are handed to RunReportingErrors rather than
    // leaving this slot.
    RunReportingErrors([&] {
        const JournalContents& contents = store_.contents();
        WriteWhole(path, TesuroCsvOf(contents.entries, contents.accounts));
    });
}

void JournalWindow::ExportYear(const QString& path) {
    RunReportingErrors([&] {
        const JournalContents& contents = store_.contents();
        const QVariant chosen = yearChoice_->currentData();
        // With no year chosen the current calendar year is exported, as RefreshYear shows it.
        const int year = chosen.isValid() ? chosen.toInt() : QDate::currentDate().year();
        WriteWhole(path, YearSheetCsv(YearSheet(contents.entries, contents.accounts, year), year));
    });
}

void JournalWindow::AddFromForm() {
    RunReportingErrors([&] {
        // The store makes the change first and returns the entry with its id; the command pushed
        // after it finds the change made. A throw skips ClearFields, so the user's input stays in
        // the form.
        const Entry entry = store_.Add(form_->Draft());
        PushAdded(undo_, store_, entry);
        form_->ClearFields();
    });
}

// A linear search of the store's contents; the pointer is valid only until the store's contents
// change.
const Entry* JournalWindow::EntryWithId(std::int64_t id) const {
    for (const Entry& e : store_.contents().entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

void JournalWindow::EditSelected() {
    // One index per selected row, in column 0, the row's first cell, which carries kEntryIdRole;
    // editing needs exactly one row.
    const QModelIndexList rows = entriesView_->selectionModel()->selectedRows(kDateColumn);
    if (rows.size() != 1) {
        return;
    }
    const Entry* entry = EntryWithId(rows[0].data(kEntryIdRole).toLongLong());
    if (entry == nullptr) {
        return;
    }
    // Edit refuses the entries the message names (splits and merges), which must be removed and
    // recorded again.
    if (!form_->Edit(*entry, store_.AccountName(entry->account))) {
        ShowErrorBox(ToString(QCoreApplication::translate(
            "JournalWindow", "分割・併合の記録は編集できません（削除して記録し直してください）")));
    }
}

void JournalWindow::ReplaceFromForm() {
    const std::optional<std::int64_t> id = form_->editing();
    // No id means the form is not editing; a gone id means the entry is no longer in the journal.
    const Entry* found = id ? EntryWithId(*id) : nullptr;
    if (found == nullptr) {
        form_->EndEdit();  // the entry went meanwhile (another program removed it)
        return;
    }
    // Copied, since found points into the store's contents, which Replace changes.
    const Entry before = *found;
    RunReportingErrors([&] {
        const Entry after = store_.Replace(before.id, form_->Draft());
        PushReplaced(undo_, store_, before, after);
        // The edit ends only if Replace succeeded; on an error the form keeps the edit for another
        // try.
        form_->EndEdit();
    });
}

void JournalWindow::RemoveSelected() {
    // The ids are read from the rows before any removal, since each removal changes the table
    // under the selection.
    std::set<std::int64_t> ids;
    for (const QModelIndex& index : entriesView_->selectionModel()->selectedRows(kDateColumn)) {
        ids.insert(index.data(kEntryIdRole).toLongLong());
    }
    // Each entry is one change, so that undo puts them back one by one.
    for (const std::int64_t id : ids) {
        // Each id is searched anew because every Remove changes the contents; an id no longer
        // present is skipped. The entry is copied before Remove so the command holds it.
        for (const Entry& e : store_.contents().entries) {
            if (e.id == id) {
                const Entry removed = e;
                bool done = false;
                RunReportingErrors([&] {
                    store_.Remove(removed.id);
                    done = true;
                });
                if (!done) {
                    // The first failure stops the rest; entries removed before it stay removed and
                    // each can still be undone.
                    return;
                }
                PushRemoved(undo_, store_, removed);
                break;
            }
        }
    }
}

void JournalWindow::Refresh() {
    // The problem label shows only when the store reports a problem.
    problem_->setText(store_.problem());
    problem_->setVisible(!store_.problem().isEmpty());
    const bool open = store_.isOpen();
    // With the journal closed every page is disabled; the undo and redo buttons, outside the
    // pages, stay usable.
    pages_->setEnabled(open);
    FillEntries(entries_, store_);
    // A form editing an entry that the refill no longer holds ends its edit.
    if (const std::optional<std::int64_t> editing = form_->editing();
        editing && EntryWithId(*editing) == nullptr) {
        form_->EndEdit();
    }
    // The position chosen stays chosen while it is held.
    QVariant account;
    QString code;
    // The chosen position is remembered by account and code, since refilling the model can move or
    // drop its row.
    if (const QModelIndexList rows = positionsView_->selectionModel()->selectedRows();
        rows.size() == 1) {
        account = rows[0].data(kAccountRole);
        code = rows[0].siblingAtColumn(kPositionCodeColumn).data().toString();
    }
    // The positions at today's prices.
    const Date today = DateOf(QDate::currentDate());
    // The three are filled inside RunReportingErrors, so an error in any of them is reported and
    // the rest of Refresh still runs.
    RunReportingErrors([&] {
        FillPositions(positions_, store_, today);
        positionsTotal_->setText(PositionsTotalText(store_, today));
        positionsChart_->Show(
            PositionsOf(store_.contents().entries), store_.PricesOn(today),
            [this](std::int64_t account) { return ToQString(store_.AccountName(account)); });
    });
    // The sale plan follows whatever selection outlived the refill; selecting the remembered row
    // below sets it again through selectionChanged.
    ChoosePosition();
    // Rows are walked in the proxy, so that each row number matches the view's order for
    // selectRow.
    for (int row = 0; row < positionsShown_->rowCount(); ++row) {
        const QModelIndex index = positionsShown_->index(row, kPositionAccountColumn);
        if (account.isValid() && index.data(kAccountRole) == account &&
            index.siblingAtColumn(kPositionCodeColumn).data().toString() == code) {
            positionsView_->selectRow(row);
        }
    }
    form_->SetAccounts(store_.contents().accounts);
    // RefreshFilters rebuilds the year choice before RefreshYear reads it; the order of these two
    // calls matters.
    RefreshFilters();
    RefreshYear();
    yearEnd_->Refresh();
    entriesView_->resizeColumnsToContents();
    positionsView_->resizeColumnsToContents();
}

// The filters' choices from the journal's accounts and years, each kept where it still is one.
void JournalWindow::RefreshFilters() {
    // The choices are read before the lists are cleared, and signals are blocked so that clearing
    // and adding items do not call ApplyFilters or RefreshYear for each item; ApplyFilters runs
    // once at the end.
    const QVariant account = accountFilter_->currentData();
    const QVariant year = yearFilter_->currentData();
    accountFilter_->blockSignals(true);
    yearFilter_->blockSignals(true);
    accountFilter_->clear();
    accountFilter_->addItem(QCoreApplication::translate("JournalWindow", "すべての口座"));
    for (const Account& a : store_.contents().accounts) {
        accountFilter_->addItem(ToQString(a.name), qlonglong(a.id));
    }
    std::set<int> years;
    for (const Entry& e : store_.contents().entries) {
        years.insert(e.date.year);
    }
    const int chosenYear = yearChoice_->currentData().isValid() ? yearChoice_->currentData().toInt()
                                                                : QDate::currentDate().year();
    yearChoice_->blockSignals(true);
    yearChoice_->clear();
    // The year choice offers trade years, settlement years and the current year, since the year
    // page counts by settlement; a trade settled early in the next year adds that year to the
    // choice but not to the filter, which lists trade years only.
    std::set<int> settled = years;
    settled.insert(QDate::currentDate().year());
    for (const Entry& e : store_.contents().entries) {
        settled.insert(e.settle.year);
    }
    // Both lists run newest first.
    for (auto y = settled.rbegin(); y != settled.rend(); ++y) {
        yearChoice_->addItem(QCoreApplication::translate("JournalWindow", "%1年").arg(*y), *y);
    }
    // A year no longer offered gives -1, so the choice falls back to index 0, the newest year; for
    // the filters index 0 is the "all" item.
    yearChoice_->setCurrentIndex(std::max(0, yearChoice_->findData(chosenYear)));
    yearChoice_->blockSignals(false);
    yearFilter_->clear();
    yearFilter_->addItem(QCoreApplication::translate("JournalWindow", "すべての年"));
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
        yearFilter_->addItem(QCoreApplication::translate("JournalWindow", "%1年").arg(*y), *y);
    }
    accountFilter_->setCurrentIndex(std::max(0, accountFilter_->findData(account)));
    yearFilter_->setCurrentIndex(std::max(0, yearFilter_->findData(year)));
    accountFilter_->blockSignals(false);
    yearFilter_->blockSignals(false);
    ApplyFilters();
}

// The planned sale is of the position chosen; of none when the choice goes.
void JournalWindow::ChoosePosition() {
    // Anything but one selected row clears the sale plan.
    const QModelIndexList rows = positionsView_->selectionModel()->selectedRows();
    if (rows.size() != 1) {
        salePlan_->SetPosition(std::nullopt, {}, 0);
        return;
    }
    // positions_ is indexed by source rows, so the view's sorted row is mapped back first.
    const QModelIndex row = positionsShown_->mapToSource(rows[0]);
    // The account id comes from the first cell's kAccountRole; the shares are read from the sort
    // role so they arrive as a number, not as shown text.
    const std::int64_t id =
        positions_.index(row.row(), kPositionAccountColumn).data(kAccountRole).toLongLong();
    for (const Account& a : store_.contents().accounts) {
        if (a.id == id) {
            salePlan_->SetPosition(
                a, ToString(positions_.index(row.row(), kPositionCodeColumn).data().toString()),
                positions_.index(row.row(), kPositionSharesColumn).data(kSortRole).toLongLong());
            return;
        }
    }
}

void JournalWindow::RefreshYear() {
    const QVariant year = yearChoice_->currentData();
    RunReportingErrors([&] {
        // With no year in the choice the current calendar year is shown, as ExportYear uses.
        const int shown = year.isValid() ? year.toInt() : QDate::currentDate().year();
        FillYear(year_, store_, shown);
        returnEstimate_->setText(ReturnEstimateText(store_, shown));
        FillMovements(movements_, store_, shown);
        const JournalContents& contents = store_.contents();
        yearChart_->Show(YearByMonth(
            contents.entries, AccountYears(contents.entries, contents.accounts, shown), shown));
    });
    // Outside the lambda, so columns are resized even when filling failed.
    yearView_->resizeColumnsToContents();
    movementsView_->resizeColumnsToContents();
}

void JournalWindow::ApplyFilters() {
    const QVariant account = accountFilter_->currentData();
    const QVariant year = yearFilter_->currentData();
    // The "all" items carry no data, giving nullopt, which the proxy takes as no restriction; an
    // empty code text likewise shows every code.
    entriesShown_->SetAccount(account.isValid() ? std::optional<std::int64_t>(account.toLongLong())
                                                : std::nullopt);
    entriesShown_->SetYear(year.isValid() ? std::optional<int>(year.toInt()) : std::nullopt);
    entriesShown_->SetCode(codeFilter_->text());
}

}  // namespace tesuro
