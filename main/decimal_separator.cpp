/*
 * Picks the one-byte decimal separator from the system locale's decimal point and hands it to the
 * engine's number text.
 */
#include "main/decimal_separator.h"

#include <QLocale>

#include "engine/number_text.h"

namespace tesuro {

char DecimalSeparatorFrom(const QString& decimalPoint) {
    if (decimalPoint.isEmpty()) {
        return '.';
    }
    const char16_t first = decimalPoint.front().unicode();
    // Code units of 128 and above are not ASCII and cannot stand as one char.
    return first < 128 ? static_cast<char>(first) : '.';
}

void UseSystemDecimalSeparator() {
    SetDecimalSeparator(DecimalSeparatorFrom(QLocale::system().decimalPoint()));
}

}  // namespace tesuro
