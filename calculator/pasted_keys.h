#pragma once

#include <string>
#include <string_view>

namespace tesuro {

// What a paste types on the calculator page: the keys, or why it types none.
struct PastedKeys {
    std::string keys;     // ASCII digits, "/", "-" and the decimal separator; empty when refused
    std::string refusal;  // one line (UTF-8) saying why nothing is typed; empty otherwise
    std::string refusalInEnglish;  // the same line in English

    bool operator==(const PastedKeys&) const = default;
};

// The paste rule. Full-width digits, "／", "，", "－", "．", the minus sign (U+2212) and the
// ideographic space count as their ASCII forms. From the first digit to the last, the text may
// hold only digits, blanks (codes 0 to 32, U+00A0, U+3000), grouping commas (a comma after a
// digit and before exactly three digits), decimal points ("." and `decimalSeparator`), "/",
// signs, "円" and "株"; anything else refuses the whole paste. A sign is a "-" right before a
// digit or a decimal point that starts a field: before the first digit, or with only blanks
// since the last "/". A paste that types types its digits, every "/" and every sign, each
// decimal point from the first digit to the last and one right before the first digit as
// `decimalSeparator`, and nothing else: a comma is a decimal point only when `decimalSeparator`
// is one. Outside the digits everything else is skipped, as is a text without digits. Whether
// a sign may stand where it lands is the window's to say (StartsTarget).
PastedKeys KeysOfPaste(std::u32string_view text, char decimalSeparator);

}  // namespace tesuro
