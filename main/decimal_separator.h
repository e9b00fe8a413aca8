#pragma once

#include <QString>

namespace tesuro {

// The one-character separator for a locale's decimal point: its first character, or "."
// when it has none or that character is not ASCII.
char DecimalSeparatorFrom(const QString& decimalPoint);

// Makes the system locale's separator the one every number text uses.
void UseSystemDecimalSeparator();

}  // namespace tesuro
