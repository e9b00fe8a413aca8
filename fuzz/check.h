#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/number_text.h"

// A property the fuzz target holds to; a violation stops the run with the input saved.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

// The first input byte picks the decimal separator, as a user's locale would; the rest is the
// text under test.
inline std::string_view TextAfterSeparatorByte(const std::uint8_t* data, std::size_t size) {
    tesuro::SetDecimalSeparator(data[0] & 1 ? ',' : '.');
    return std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
}
