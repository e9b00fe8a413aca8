#include "main/journal_undo.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <memory>
#include <utility>

#include "main/error_box.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

// One entry as the undo stack knows it: its id in the journal now and whether it is there.
// Every change of the entry shares it, since putting a removed entry back gives it a new id.
struct TrackedEntry {
    std::int64_t id = 0;
    bool present = true;
};

// A change of one entry, made before the command is pushed; undo makes the opposite change and
// redo the change again, each through the journal. A change that fails (another program
// changed the journal meanwhile) is shown and the command leaves the stack.
class TrackedChange : public QUndoCommand {
  public:
    // `change` names it with the entry's code and kind: "%1 の%2の変更".
    TrackedChange(JournalStore& store, std::shared_ptr<TrackedEntry> tracked, const Entry& entry,
                  const char* change)
        : store_(store), tracked_(std::move(tracked)) {
        setText(QCoreApplication::translate("JournalWindow", change)
                    .arg(ToQString(entry.code), EntryKindText(entry.kind)));
    }

    void undo() override { Run(false); }
    void redo() override {
        if (std::exchange(done_, false)) {
            return;
        }
        Run(true);
    }

    const std::shared_ptr<TrackedEntry>& tracked() const { return tracked_; }

  protected:
    // Makes the change (forward) or its opposite; raises the journal's error.
    virtual void Make(bool forward) = 0;

    JournalStore& store_;
    std::shared_ptr<TrackedEntry> tracked_;

  private:
    void Run(bool forward) {
        try {
            Make(forward);
        } catch (const std::exception& e) {
            setObsolete(true);
            ShowErrorBox(MessageIn(e, LanguageInUse()));
        }
    }

    bool done_ = true;  // the first redo, at the push, finds the change made
};

// An entry added or removed.
class EntryChange : public TrackedChange {
  public:
    EntryChange(JournalStore& store, std::shared_ptr<TrackedEntry> tracked, Entry entry, bool added)
        : TrackedChange(store, std::move(tracked), entry,
                        added ? QT_TRANSLATE_NOOP("JournalWindow", "%1 の%2の追加")
                              : QT_TRANSLATE_NOOP("JournalWindow", "%1 の%2の削除")),
          entry_(std::move(entry)),
          added_(added) {}

  private:
    void Make(bool forward) override {
        const bool present = forward == added_;
        if (present) {
            tracked_->id = store_.Restore(entry_);
        } else {
            store_.Remove(tracked_->id);
        }
        tracked_->present = present;
    }

    Entry entry_;
    bool added_;
};

// An entry changed in place; its id stays.
class EntryReplace : public TrackedChange {
  public:
    EntryReplace(JournalStore& store, std::shared_ptr<TrackedEntry> tracked, Entry before,
                 Entry after)
        : TrackedChange(store, std::move(tracked), after,
                        QT_TRANSLATE_NOOP("JournalWindow", "%1 の%2の変更")),
          before_(std::move(before)),
          after_(std::move(after)) {}

  private:
    void Make(bool forward) override {
        const Entry& e = forward ? after_ : before_;
        store_.Replace(tracked_->id, DraftOf(e, store_.AccountName(e.account)));
    }

    Entry before_;
    Entry after_;
};

// The stack's record of the entry the journal holds under the id, or a new one.
std::shared_ptr<TrackedEntry> Tracked(const QUndoStack& stack, std::int64_t id) {
    for (int i = 0; i < stack.count(); ++i) {
        if (const auto* change = dynamic_cast<const TrackedChange*>(stack.command(i))) {
            if (change->tracked()->present && change->tracked()->id == id) {
                return change->tracked();
            }
        }
    }
    return std::make_shared<TrackedEntry>(TrackedEntry{id, true});
}

}  // namespace

void PushAdded(QUndoStack& stack, JournalStore& store, const Entry& entry) {
    stack.push(new EntryChange(store, std::make_shared<TrackedEntry>(TrackedEntry{entry.id}), entry,
                               true));
}

void PushRemoved(QUndoStack& stack, JournalStore& store, const Entry& entry) {
    std::shared_ptr<TrackedEntry> tracked = Tracked(stack, entry.id);
    tracked->present = false;
    stack.push(new EntryChange(store, std::move(tracked), entry, false));
}

void PushReplaced(QUndoStack& stack, JournalStore& store, const Entry& before, const Entry& after) {
    stack.push(new EntryReplace(store, Tracked(stack, before.id), before, after));
}

}  // namespace tesuro
