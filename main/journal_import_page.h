#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "journal/import_file.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace tesuro {

class JournalStore;

// The columns of the import preview, one row per row of the file.
enum ImportPreviewColumn {
    kImportLineColumn,
    kImportStateColumn,
    kImportDateColumn,
    kImportCodeColumn,
    kImportKindColumn,
    kImportSharesColumn,
    kImportPriceColumn,
    kImportAmountColumn,
    kImportNoteColumn,  // why a row is skipped, or its error
    kImportColumnCount
};

// What the preview does with a row of the file; the filter's choices follow this order.
enum class PreviewState { kAdd, kAlreadyThere, kSkipped, kError };

// Bringing in a file (Tesuro's CSV or a broker's trade history): before anything is written,
// a preview of the rows to add, those the journal holds already, those skipped and why, and
// those in error, each by its line; 取り込む then adds them in one transaction, and only when
// no row is in error and one is to add.
class JournalImportPage : public QWidget {
    Q_OBJECT

  public:
    // The role holding a preview row's PreviewState on its state cell.
    static constexpr int kStateRole = Qt::UserRole + 10;

    explicit JournalImportPage(JournalStore& store, QWidget* parent = nullptr);

    // Reads the file and shows what importing it would do; writes nothing.
    void Preview(const QString& path);
    // Imports the previewed file; a failure is shown and adds nothing.
    void ImportPreviewed();

  private:
    void ChooseFile();
    void Show(const ParsedFile& parsed, const ImportOutcome& outcome);
    void Filter();

    JournalStore& store_;
    std::optional<ParsedFile> parsed_;
    QString path_;
    QPushButton* choose_;
    QComboBox* filter_;
    QLabel* summary_;
    QStandardItemModel* model_;
    QSortFilterProxyModel* shown_;
    QTableView* preview_;
    QPushButton* import_;
};

}  // namespace tesuro
