#pragma once

class QLineEdit;

namespace tesuro {

// Makes the edit refuse any typing or pasting that would take its text, in the UTF-8 form a
// save writes, past the bytes a load reads back (IniFile::kMaxValueBytes): the user sees at
// once that the text cannot be stored, instead of a save that fails or reloads cut short.
void LimitToStorableBytes(QLineEdit* edit);

}  // namespace tesuro
