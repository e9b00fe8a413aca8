#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/reports.h"
#include "engine/cancel.h"

namespace tesuro {

// The five calculations a keypad expression selects.
enum class Calculation { PurchaseCost, GrossProceeds, PriceForRate, PriceForAmount, CapitalGain };

// A display text parsed once: the calculation it selects and its field texts exactly as typed,
// which the report converts in its own order and echoes.
struct Request {
    Calculation calculation = Calculation::PurchaseCost;
    std::string price;      // the price of the trade, or the buy price of a round trip
    std::string quantity;   // the share count
    std::string sellPrice;  // CapitalGain only
    std::string target;     // PriceForRate: the rate in percent; PriceForAmount: the yen amount

    bool operator==(const Request&) const = default;
};

// Picks the calculation by the pattern of filled fields; nullopt when the text selects none.
std::optional<Request> ParseRequest(std::string_view displayText);

// True when `typed`, an expression being typed, ends where a form's target (a rate or an
// amount, which may be negative: a stop-loss) begins: the fields before it filled or empty as
// that form has them and the target's own field not begun. "500/1000/" and "500/1000/0/" are;
// "0/0/" (a sale price follows) and "500/0/600/" (a share count follows) are not.
bool StartsTarget(std::string_view typed);

// The expression a request is typed as, "500/1000/10": its fields in the form's order, the
// empty ones "0" and those after the last filled one left out. ParseRequest of the text gives
// back every request ParseRequest gave.
std::string RequestText(const Request& request);

}  // namespace tesuro
