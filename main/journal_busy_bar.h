#pragma once

#include <QProgressBar>
#include <QTimer>

namespace tesuro {

class JournalStore;

// A busy bar shown while the store reads the journal, once the read has taken longer than a
// moment, so that a quick read does not flash it.
class JournalBusyBar : public QProgressBar {
    Q_OBJECT

  public:
    static constexpr int kDelayMs = 300;

    JournalBusyBar(const JournalStore& store, QWidget* parent);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void ShowText();

    const JournalStore& store_;
    QTimer delay_;
};

}  // namespace tesuro
