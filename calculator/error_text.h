#pragma once

#include <string>
#include <string_view>

namespace tesuro {

// The text of the error box: the message and a full stop, unless it already ends in a
// single-byte character with a code of 46 or less.
std::string ErrorBoxText(std::string_view message);

}  // namespace tesuro
