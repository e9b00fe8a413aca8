#include <gtest/gtest.h>

#include "calculator/compute.h"
#include "calculator/expression.h"
#include "engine/error.h"

namespace tesuro {
namespace {

// A million characters typed or pasted into the display: each shape either selects nothing
// or fails with the system's own message, and none of them takes more than a single pass.
TEST(LongInput, AMillionCharactersEvaluateWithoutFailingUnsafely) {
    constexpr std::size_t kLength = 1'000'000;
    const ActiveSettings settings = DefaultActiveSettings();
    struct Shape {
        const char* what;
        std::string text;
        bool fails;
    };
    const Shape shapes[] = {
        {"digits", std::string(kLength, '9'), false},
        {"separators", std::string(kLength, '/'), false},
        {"a huge price", std::string(kLength, '9') + "/1000", true},
        {"a long fraction", "0." + std::string(kLength, '0') + "1/1000", false},
        {"many zeros", std::string(kLength, '0') + "/1000", false},
        {"blanks around",
         std::string(kLength / 2, ' ') + "500/1000" + std::string(kLength / 2, '\n'), false},
        {"a long quantity", "500/" + std::string(kLength, '1'), true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        if (shape.fails) {
            EXPECT_THROW(Evaluate(shape.text, settings), Error);
        } else {
            EXPECT_NO_THROW(Evaluate(shape.text, settings));
        }
    }
}

}  // namespace
}  // namespace tesuro
