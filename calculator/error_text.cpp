/*
 * Ends an error message with a full stop unless its last byte already ends it.
 */
#include "calculator/error_text.h"

namespace tesuro {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The byte is unsigned, so a UTF-8 byte never counts.
    const bool endsInPunctuation = !text.empty() && static_cast<unsigned char>(text.back()) <= 46;
    if (!endsInPunctuation) {
        text += '.';
    }
    return text;
}

}  // namespace tesuro
