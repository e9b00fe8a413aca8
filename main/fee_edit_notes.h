#pragma once

#include "calculator/active_settings.h"

class QWidget;

namespace tesuro {

// The option page's notes on its fee edits, made and bound once on the window: while a
// schedule's fee table is set on the rules page, its 最低 / 率 / 最大 edits are disabled with
// "手数料表を使用中" beside them (their texts stay, so applying and saving keep them); an empty
// 最低 or 最大 edit reads "なし"; one line says how "none" is typed; and a line under the edits
// is ready for the warning of ShowMaxFeeWarning.
void AddFeeEditNotes(QWidget& window);
// The notes' texts and the edits' placeholders, in the language in use.
void ShowFeeEditNoteTexts(QWidget& window);

// After an apply: the warning that a schedule charging by its 最低 / 率 / 最大 with a 最大 of
// 0 yen charges nothing at all, shown while that holds, hidden otherwise.
void ShowMaxFeeWarning(QWidget& window, const ActiveSettings& active);

}  // namespace tesuro
