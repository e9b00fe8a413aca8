#include "calculator/request.h"

#include <array>
#include <iterator>

#include "calculator/expression.h"
#include "calculator/outcome.h"
#include "calculator/target_inputs.h"

namespace tesuro {
namespace {

// A form's four fields in field order: the member of the request each one holds, or nullptr
// for a field that is "0" (empty).
using FieldRoles = std::array<std::string Request::*, 4>;

struct Selection {
    FieldRoles roles;
    Calculation calculation;
};

constexpr auto kPrice = &Request::price;
constexpr auto kQuantity = &Request::quantity;
constexpr auto kSellPrice = &Request::sellPrice;
constexpr auto kTarget = &Request::target;

// The one table of expression forms: price/qty, 0/0/price/qty, buy/qty/rate,
// buy/qty/0/amount, buy/0/sell/qty.
constexpr Selection kSelections[] = {
    {{kPrice, kQuantity, nullptr, nullptr}, Calculation::PurchaseCost},
    {{nullptr, nullptr, kPrice, kQuantity}, Calculation::GrossProceeds},
    {{kPrice, kQuantity, kTarget, nullptr}, Calculation::PriceForRate},
    {{kPrice, kQuantity, nullptr, kTarget}, Calculation::PriceForAmount},
    {{kPrice, nullptr, kSellPrice, kQuantity}, Calculation::CapitalGain},
};

// In the order of Calculation, so a request finds its form by its calculation.
constexpr bool InCalculationOrder() {
    for (std::size_t i = 0; i < std::size(kSelections); ++i) {
        if (kSelections[i].calculation != static_cast<Calculation>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(InCalculationOrder());

}  // namespace

std::optional<Request> ParseRequest(std::string_view displayText) {
    const std::optional<ExpressionFields> fields = ParseExpression(displayText);
    if (!fields) {
        return std::nullopt;
    }
    for (const Selection& selection : kSelections) {
        bool matches = true;
        for (std::size_t i = 0; i < selection.roles.size(); ++i) {
            matches = matches && (selection.roles[i] != nullptr) == (fields->field[i] != "0");
        }
        if (matches) {
            Request request;
            request.calculation = selection.calculation;
            for (std::size_t i = 0; i < selection.roles.size(); ++i) {
                if (selection.roles[i] != nullptr) {
                    request.*selection.roles[i] = fields->field[i];
                }
            }
            return request;
        }
    }
    return std::nullopt;
}

bool StartsTarget(std::string_view typed) {
    const std::size_t field = CountSeparators(typed);
    if (typed.empty() || typed.back() != kSeparator || field >= kSelections[0].roles.size()) {
        return false;
    }
    for (const Selection& selection : kSelections) {
        bool matches = selection.roles[field] == kTarget;
        for (std::size_t i = 0; i < field; ++i) {
            matches = matches && (selection.roles[i] != nullptr) == (SplitField(typed, i) != "0");
        }
        if (matches) {
            return true;
        }
    }
    return false;
}

std::string RequestText(const Request& request) {
    const FieldRoles& roles = kSelections[static_cast<std::size_t>(request.calculation)].roles;
    // Empty fields after the last filled one are left out, as the keypad leaves them.
    std::size_t shown = roles.size();
    while (shown > 0 && roles[shown - 1] == nullptr) {
        --shown;
    }
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) {
            text += kSeparator;
        }
        text += roles[i] != nullptr ? request.*roles[i] : std::string("0");
    }
    return text;
}

}  // namespace tesuro
