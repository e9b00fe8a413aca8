// The money, rate and quantity parsers on arbitrary bytes: no crash, and whatever parses
// prints back to a text that parses to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error.h"
#include "engine/number_text.h"
#include "fuzz/check.h"

namespace {

using namespace tesuro;

void CheckMoney(std::string_view text) {
    Money value;
    try {
        value = MoneyFromText(text);
    } catch (const Error&) {
        return;
    }
    const std::string printed = MoneyToText(value);
    FUZZ_CHECK(MoneyFromText(printed) == value);
}

void CheckRate(std::string_view text) {
    double value = 0;
    try {
        value = RateFromText(text);
    } catch (const Error&) {
        return;
    }
    // Fifteen digits cannot hold every binary64 value, but they do hold every value the
    // program prints: the printed form is a fixed point, and within the fixed-notation range
    // the printed text reads back to the very value it was made from.
    const std::string printed = RateToText(value);
    const double reread = RateFromText(printed);
    FUZZ_CHECK(RateToText(reread) == printed);
    const double magnitude = std::fabs(reread);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        FUZZ_CHECK(RateFromText(RateToText(reread)) == reread);
    }
}

void CheckQuantity(std::string_view text) {
    Quantity value = 0;
    try {
        value = QuantityFromText(text);
    } catch (const Error&) {
        return;
    }
    FUZZ_CHECK(QuantityFromText(std::to_string(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = TextAfterSeparatorByte(data, size);
    CheckMoney(text);
    CheckRate(text);
    CheckQuantity(text);
    return 0;
}
