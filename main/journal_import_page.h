#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "journal/import_file.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tesuro {

class JournalStore;

// Bringing in a file (Tesuro's CSV or a broker's trade history): before anything is written,
// a preview of the rows to add, those the journal holds already, those skipped and those in
// error by line; 取り込む then adds them in one transaction.
class JournalImportPage : public QWidget {
    Q_OBJECT

  public:
    explicit JournalImportPage(JournalStore& store, QWidget* parent = nullptr);

    // Reads the file and shows what importing it would do; writes nothing.
    void Preview(const QString& path);
    // Imports the previewed file; a failure is shown and adds nothing.
    void ImportPreviewed();

  private:
    void ChooseFile();

    JournalStore& store_;
    std::optional<ParsedFile> parsed_;
    QString path_;
    QPushButton* choose_;
    QPlainTextEdit* preview_;
    QPushButton* import_;
};

}  // namespace tesuro
