/*
 * Turns the decimal separators in stored number texts into the one the program reads. The locale's
 * separator is looked up through a numeric locale object made only for that purpose and then
 * freed. Every '.' or locale-separator character in the text is then replaced.
 */
#include "settings/stored_number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "engine/number_text.h"

namespace tesuro {

char LocaleDecimalSeparator() {
    const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) {
        return '.';
    }
    const char* radix = ::nl_langinfo_l(RADIXCHAR, numeric);
    const char separator = radix != nullptr && std::strlen(radix) == 1 ? radix[0] : '.';
    ::freelocale(numeric);
    return separator;
}

std::string WithReadSeparator(std::string_view text) {
    // Computed once per process on the first call, so a locale change made later in the run is not
    // seen.
    static const char locale = LocaleDecimalSeparator();
    return WithReadSeparator(text, locale);
}

std::string WithReadSeparator(std::string_view text, char locale) {
    const char read = DecimalSeparator();
    std::string out(text);
    for (char& c : out) {
        if (c == '.' || c == locale) {
            c = read;
        }
    }
    return out;
}

}  // namespace tesuro
