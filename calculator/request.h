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

// The report of a request. Conversion and arithmetic failures raise Error; a cancel token,
// when given, reaches the target searches (which then may raise Cancelled).
Report RunRequest(const Request& request, const ActiveSettings& settings,
                  const CancelToken* cancel = nullptr);

// False when RunRequest may search for long (a target report whose schedules leave a long
// scan): such a request is worth running apart from the window with a cancel token. Cheap:
// converts the texts and estimates the searches without running them.
bool RequestIsFast(const Request& request, const ActiveSettings& settings);

// An estimate of the candidates the searches of a request evaluate, for showing how far a
// long one is: 0 for a request without a search or one that fails at once.
std::int64_t RequestSearchCost(const Request& request, const ActiveSettings& settings);

}  // namespace tesuro
