/*
 * Shows an endless busy bar (range 0 to 0) while the store loads. It appears only once a load has
 * lasted kDelayMs. loadingChanged starts the single-shot delay or stops it and hides the bar. The
 * timeout checks isLoading again before showing the bar.
 */
#include "main/journal_busy_bar.h"

#include <QCoreApplication>
#include <QEvent>

#include "main/journal_store.h"

namespace tesuro {

JournalBusyBar::JournalBusyBar(const JournalStore& store, QWidget* parent)
    : QProgressBar(parent), store_(store) {
    setObjectName(QStringLiteral("JournalReading"));
    setRange(0, 0);
    setTextVisible(true);
    ShowText();
    hide();
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] { setVisible(store_.isLoading()); });
    connect(&store, &JournalStore::loadingChanged, this, [this](bool loading) {
        if (loading) {
            delay_.start();
        } else {
            delay_.stop();
            hide();
        }
    });
    // A store that is already loading sends no loadingChanged(true) to this new bar, so the delay
    // is started here.
    if (store.isLoading()) {
        delay_.start();
    }
}

void JournalBusyBar::ShowText() {
    setFormat(QCoreApplication::translate("JournalWindow", "取引帳を読んでいます…"));
}

void JournalBusyBar::changeEvent(QEvent* event) {
    QProgressBar::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ShowText();
    }
}

}  // namespace tesuro
