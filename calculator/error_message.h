#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "calculator/language.h"
#include "engine/error.h"

namespace tesuro {

// A failure's message in the language (before the error box's full stop): an Error's English
// form where it has one, else its Japanese text; what() of any other exception.
std::string MessageIn(const std::exception& failure, Language language);

// The stable English word tesuro-calc's records give a kind of failure ("not_a_number", …).
std::string_view ErrorCodeOf(ErrorKind kind);
// A request stopped before its end.
inline constexpr std::string_view kCancelledCode = "cancelled";

}  // namespace tesuro
