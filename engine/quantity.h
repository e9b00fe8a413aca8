#pragma once

#include <cstdint>

namespace tesuro {

// A share count: signed 32-bit, as the keypad's quantity texts read.
using Quantity = std::int32_t;

}  // namespace tesuro
