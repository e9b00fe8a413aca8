#include "calculator/request.h"

#include <array>

#include "calculator/expression.h"
#include "calculator/outcome.h"
#include "calculator/target_inputs.h"
#include "engine/error.h"

namespace tesuro {
namespace {

// Which of the four fields are filled, in field order.
using FieldPattern = std::array<bool, 4>;

struct Selection {
    FieldPattern filled;
    Calculation calculation;
};

// The one table of expression forms: price/qty, 0/0/price/qty, buy/qty/rate,
// buy/qty/0/amount, buy/0/sell/qty.
constexpr Selection kSelections[] = {
    {{true, true, false, false}, Calculation::PurchaseCost},
    {{false, false, true, true}, Calculation::GrossProceeds},
    {{true, true, true, false}, Calculation::PriceForRate},
    {{true, true, false, true}, Calculation::PriceForAmount},
    {{true, false, true, true}, Calculation::CapitalGain},
};

Request MakeRequest(Calculation calculation, const ExpressionFields& fields) {
    const auto& f = fields.field;
    Request r;
    r.calculation = calculation;
    switch (calculation) {
        case Calculation::PurchaseCost:
            r.price = f[0], r.quantity = f[1];
            break;
        case Calculation::GrossProceeds:
            r.price = f[2], r.quantity = f[3];
            break;
        case Calculation::PriceForRate:
            r.price = f[0], r.quantity = f[1], r.target = f[2];
            break;
        case Calculation::PriceForAmount:
            r.price = f[0], r.quantity = f[1], r.target = f[3];
            break;
        case Calculation::CapitalGain:
            r.price = f[0], r.sellPrice = f[2], r.quantity = f[3];
            break;
    }
    return r;
}

}  // namespace

std::optional<Request> ParseRequest(std::string_view displayText) {
    const std::optional<ExpressionFields> fields = ParseExpression(displayText);
    if (!fields) {
        return std::nullopt;
    }
    FieldPattern filled{};
    for (std::size_t i = 0; i < filled.size(); ++i) {
        filled[i] = fields->field[i] != "0";
    }
    for (const Selection& selection : kSelections) {
        if (selection.filled == filled) {
            return MakeRequest(selection.calculation, *fields);
        }
    }
    return std::nullopt;
}

}  // namespace tesuro
