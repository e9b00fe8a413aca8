/*
 * Picks a failure's message for the chosen language, and maps each kind of failure to a fixed code
 * word for records.
 */
#include "calculator/error_message.h"

namespace tesuro {

std::string MessageIn(const std::exception& failure, Language language) {
    // Only an Error shown in English takes EnglishOf; a Japanese Error and every other exception
    // give what().
    if (const auto* error = dynamic_cast<const Error*>(&failure);
        error != nullptr && language == Language::English) {
        return EnglishOf(*error);
    }
    return failure.what();
}

std::string_view ErrorCodeOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::NotANumber:
            return "not_a_number";
        case ErrorKind::NotAnInteger:
            return "not_an_integer";
        case ErrorKind::Overflow:
            return "overflow";
        case ErrorKind::InvalidOperation:
            return "invalid_operation";
        case ErrorKind::NotAFeeTable:
            return "not_a_fee_table";
        case ErrorKind::CannotRead:
            return "cannot_read";
        case ErrorKind::CannotWrite:
            return "cannot_write";
        case ErrorKind::Other:
            return "other";
    }
    // Reached only for a value outside the enumerators, such as an integer cast to ErrorKind.
    return "other";
}

}  // namespace tesuro
