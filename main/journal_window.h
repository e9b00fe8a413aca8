#pragma once

#include <QStandardItemModel>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>
#include <cstdint>
#include <filesystem>

#include "journal/entry.h"
#include "main/journal_tables.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace tesuro {

class EntryFilter;
class JournalEntryForm;
class JournalImportPage;
class JournalStore;
class SalePlanPanel;
class YearChart;
class PositionsValueChart;
class YearEndPage;

// The journal in a window of its own: the entries (filtered, sorted, added, changed and removed
// with undo and redo while the window is open) and the positions. It reads the journal when first
// shown and follows the store's changes, another program's included. It opens with the size
// and position it last had, kept in `placeFile`.
class JournalWindow : public QWidget {
    Q_OBJECT

  public:
    explicit JournalWindow(JournalStore& store, QWidget* parent = nullptr);
    JournalWindow(JournalStore& store, std::filesystem::path placeFile, QWidget* parent);

    // Adds the form's entry; a failure is shown and changes nothing.
    void AddFromForm();
    // Removes the entries selected in the table.
    void RemoveSelected();
    // Puts the one entry selected in the table in the form, to be changed there.
    void EditSelected();
    // Changes the entry in the form to what the form says; a failure is shown and changes
    // nothing.
    void ReplaceFromForm();
    // Writes every entry as Tesuro's CSV, which imports back; a failure is shown and leaves
    // the file as it was.
    void ExportEntries(const QString& path);
    // Writes the year chosen on the year page as CSV for the return's working sheet, a row an
    // account; a failure is shown and leaves the file as it was.
    void ExportYear(const QString& path);

    QUndoStack& undoStack() { return undo_; }
    QTableView* entriesView() const { return entriesView_; }
    QTableView* positionsView() const { return positionsView_; }
    PositionsValueChart* positionsChart() const { return positionsChart_; }
    JournalEntryForm* entryForm() const { return form_; }
    QTableView* yearView() const { return yearView_; }
    QLabel* returnEstimate() const { return returnEstimate_; }
    QTableView* movementsView() const { return movementsView_; }
    YearChart* yearChart() const { return yearChart_; }
    SalePlanPanel* salePlan() const { return salePlan_; }
    QLabel* positionsTotal() const { return positionsTotal_; }
    YearEndPage* yearEndPage() const { return yearEnd_; }

    JournalImportPage* importPage() const { return import_; }
    JournalStore& store() const { return store_; }
    // Shows the import page with the preview of a file.
    void PreviewImport(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;
    // A file dropped onto the window opens the import's preview.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The size and position are written on close, and a moment after a move or resize.
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Refresh();
    const Entry* EntryWithId(std::int64_t id) const;
    void RefreshFilters();
    void ApplyFilters();
    void RefreshYear();
    void ChoosePosition();

    void PlaceChanged();

    JournalStore& store_;
    std::filesystem::path placeFile_;
    QTimer placeSave_;
    QUndoStack undo_;
    QLabel* problem_;
    QTabWidget* pages_;
    QComboBox* accountFilter_;
    QComboBox* yearFilter_;
    QLineEdit* codeFilter_;
    EntryTable entries_;
    EntryFilter* entriesShown_;
    QTableView* entriesView_;
    JournalEntryForm* form_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* export_;
    QStandardItemModel positions_;
    QSortFilterProxyModel* positionsShown_;
    QTableView* positionsView_;
    QLabel* positionsTotal_;
    PositionsValueChart* positionsChart_;
    QPushButton* enterPrices_;
    SalePlanPanel* salePlan_;
    QComboBox* yearChoice_;
    QStandardItemModel year_;
    QTableView* yearView_;
    QLabel* returnEstimate_;
    QPushButton* exportYear_;
    QStandardItemModel movements_;
    QTableView* movementsView_;
    YearChart* yearChart_;
    YearEndPage* yearEnd_;
    JournalImportPage* import_;
    bool fitted_ = false;  // put inside the screen when first shown
};

}  // namespace tesuro
