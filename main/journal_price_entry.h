#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "journal/journal.h"

class QPlainTextEdit;

namespace tesuro {

class JournalStore;

// Prices typed or pasted a line each, "code price" (parted by blanks or tabs), all of one
// date; blank lines are skipped. Raises one refusal naming every bad line by its number.
std::vector<PriceRow> PricesOfLines(const QString& text, Date date);

// A box for lines of "code price", today's prices: saved in one transaction, or, with a bad
// line, none of them, every bad line named and the text kept to be put right.
class PriceEntryDialog : public QDialog {
    Q_OBJECT

  public:
    PriceEntryDialog(JournalStore& store, QWidget* parent);

    QPlainTextEdit* lines() const { return lines_; }
    // Saves the lines as prices of the date; a failure is shown and writes nothing.
    bool Save(Date date);

  private:
    JournalStore& store_;
    QPlainTextEdit* lines_;
};

}  // namespace tesuro
