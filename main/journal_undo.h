#pragma once

#include <QUndoStack>

#include "journal/entry.h"

namespace tesuro {

class JournalStore;

// The journal window's undo and redo of an entry's add and remove, each through the journal
// in one transaction. Each is pushed once its change is made: undoing an add removes the
// entry, undoing a remove adds the same entry back (under a new id, which the entry's other
// changes on the stack then follow).
void PushAdded(QUndoStack& stack, JournalStore& store, const Entry& entry);
void PushRemoved(QUndoStack& stack, JournalStore& store, const Entry& entry);
// An entry changed in place (Journal::Replace): undo puts back what it was.
void PushReplaced(QUndoStack& stack, JournalStore& store, const Entry& before, const Entry& after);

}  // namespace tesuro
