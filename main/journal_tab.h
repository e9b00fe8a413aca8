#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "journal/journal.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tesuro {

class JournalStore;
class JournalWindow;

// The main window's journal page: a line per account with the year's net and the tax
// withheld so far, and the key that opens the journal window. Neither reads the journal
// before it is first shown.
class JournalTab : public QWidget {
    Q_OBJECT

  public:
    explicit JournalTab(const std::filesystem::path& journalFile,
                        int busyMilliseconds = Journal::kBusyMilliseconds,
                        QWidget* parent = nullptr);

    // Shows the journal window, made on first use, and brings it to the front.
    void OpenWindow();

    JournalStore& store() { return *store_; }
    // The journal window once opened, or nullptr.
    JournalWindow* journalWindow() const;

  protected:
    void showEvent(QShowEvent* event) override;
    // A new language: this page's texts again, and the journal window built again in it.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Closes the journal window with the main window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget& Accounts();
    void ShowTexts();
    void FitColumns();
    void Refresh();
    void ReplaceWindow();

    JournalStore* store_;  // a child
    QLabel* year_;
    QTableWidget* accounts_ = nullptr;  // made when first needed
    QLabel* problem_;
    QPushButton* open_;
    QPointer<JournalWindow> window_;
};

// Adds the journal page to the main window's pages, last, and Ctrl+J anywhere in the window
// to open the journal window.
JournalTab* AddJournalTab(QWidget& window, QTabWidget& pages,
                          const std::filesystem::path& journalFile);

}  // namespace tesuro
