#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/money.h"
#include "engine/quantity.h"
#include "engine/wide_int.h"

namespace tesuro {

// The one decimal separator used for reading and writing every number text; "." until
// the window sets it from the user's locale.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Removes every character with a code from 0 to 32 at both ends: the trim of the display's
// expression and the settings' words.
std::string_view Trim(std::string_view text);
// Removes spaces and tabs at both ends: the blanks around a settings file's names and values
// and a CSV cell's text. A money or rate text (and a fee table) allows spaces only, and the
// option page's words every control character too (Trim): each keeps its own rule.
std::string_view TrimSpacesAndTabs(std::string_view text);

// A whole number of the journal's files and commands: decimal digits with an optional "-",
// nothing else, within 64 bits; nullopt otherwise.
std::optional<std::int64_t> WholeNumberOf(std::string_view text);

// Money and rate texts: optional blanks (code 32) around, one optional sign, digits with an
// optional decimal separator, an optional exponent. No grouping, no other characters.
// A failure raises NotAFloat with the text unchanged.
Money MoneyFromText(std::string_view text);
// MoneyFromText of a text that names its value exactly: no digit but 0 beyond the fourth
// decimal, its exponent applied ("0.00001" and "1E-5" raise NotAFloat, "0.00010" does not).
Money ExactMoneyFromText(std::string_view text);
// A rate beyond binary64 raises FloatOverflow.
double RateFromText(std::string_view text);
// Leading blanks, an optional sign and decimal digits, or a "$", "x" or "0x" prefix and up to
// eight significant hexadecimal digits taken as a 32-bit pattern. A failure raises NotAnInteger.
Quantity QuantityFromText(std::string_view text);

// "-" when negative, the whole yen, and up to four decimals without trailing zeros after the
// given separator, of a count of ten-thousandths of a yen (a Money value, or a figure beyond
// the Money range such as a target's threshold).
std::string RawYenText(Int128 raw, char separator);
// RawYenText of the value with the program's decimal separator.
std::string MoneyToText(Money value);
// Fifteen significant digits, the sixteenth rounding away from zero; fixed notation from
// 0.0001 up to 10^15, otherwise mantissa "E" exponent.
std::string RateToText(double value);

}  // namespace tesuro
