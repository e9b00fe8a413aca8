#include "main/journal_undo.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <memory>
#include <utility>

#include "main/error_box.h"
#include "main/journal_store.h"

namespace tesuro {
namespace {

// One entry as the undo stack knows it: its id in the journal now and whether it is there.
// Every change of the entry shares it, since putting a removed entry back gives it a new id.
struct TrackedEntry {
    std::int64_t id = 0;
    bool present = true;
};

// An entry added or removed. The change itself is made before the command is pushed; undo
// makes the opposite change and redo the change again, each through the journal. A change
// that fails (another program changed the journal meanwhile) is shown and the command leaves
// the stack.
class EntryChange : public QUndoCommand {
  public:
    EntryChange(JournalStore& store, std::shared_ptr<TrackedEntry> tracked, Entry entry, bool added)
        : store_(store), tracked_(std::move(tracked)), entry_(std::move(entry)), added_(added) {
        setText(added ? QCoreApplication::translate("JournalWindow", "記録の追加")
                      : QCoreApplication::translate("JournalWindow", "記録の削除"));
    }

    void undo() override { Make(!added_); }
    void redo() override {
        if (std::exchange(done_, false)) {
            return;
        }
        Make(added_);
    }

    const std::shared_ptr<TrackedEntry>& tracked() const { return tracked_; }

  private:
    void Make(bool present) {
        try {
            if (present) {
                tracked_->id = store_.Restore(entry_);
            } else {
                store_.Remove(tracked_->id);
            }
            tracked_->present = present;
        } catch (const std::exception& e) {
            setObsolete(true);
            ShowErrorBox(e.what());
        }
    }

    JournalStore& store_;
    std::shared_ptr<TrackedEntry> tracked_;
    Entry entry_;
    bool added_;
    bool done_ = true;  // the first redo, at the push, finds the change made
};

// The stack's record of the entry the journal holds under the id, or a new one.
std::shared_ptr<TrackedEntry> Tracked(const QUndoStack& stack, std::int64_t id) {
    for (int i = 0; i < stack.count(); ++i) {
        if (const auto* change = dynamic_cast<const EntryChange*>(stack.command(i))) {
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

}  // namespace tesuro
