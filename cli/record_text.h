#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "calculator/active_settings.h"
#include "calculator/request.h"
#include "engine/figures.h"
#include "engine/target_search.h"
#include "engine/wide_int.h"

namespace tesuro {

// The texts of the machine-readable outcomes, independent of the user's locale.

// The text as UTF-8: each maximal ill-formed subsequence (a stray continuation byte, a
// truncated sequence, an overlong form, a surrogate, a code point past U+10FFFF) becomes one
// U+FFFD, as Unicode recommends. Well-formed texts come back unchanged.
std::string ValidUtf8(std::string_view text);

// A JSON string literal, quotes included, of ValidUtf8(text): '"', '\\', the control
// characters and DEL escaped, everything else as it is.
std::string JsonString(std::string_view text);

// A CSV cell of ValidUtf8(text) with each control character but CR and LF (NUL, tab, ESC,
// DEL, U+0080 to U+009F) replaced by U+FFFD: quoted, with quotes doubled, when it holds a
// comma, a quote, a line break or a blank at either end.
std::string CsvCell(std::string_view text);

// An amount in ten-thousandths of a yen as exact decimal yen: "-" when negative, the whole
// yen, and "." with up to four decimals without trailing zeros; MoneyToText's digits with
// "." whatever the decimal separator.
std::string DecimalYen(Int128 raw);
// A target's least net gain as a record gives it: DecimalYen when it is a Money figure, nullopt
// beyond the Money range, on either side.
std::optional<std::string> TargetGainText(const TargetGain& gain);

// A rate text (RateToText) with "." as its decimal separator.
std::string DecimalRate(double rate);

// The names the records give the calculations ("purchase_cost", "gross_proceeds",
// "price_for_rate", "price_for_amount", "capital_gain"), the rule sets ("2003", "2014"), the
// tick grids ("one_yen", "standard", "topix500") and the regimes ("declared", "withholding").
std::string_view CalculationName(Calculation calculation);
std::string_view TaxRulesName(TaxRules rules);
std::string_view TickGridName(TickGrid grid);
// The consumption-tax rate the figures use, in percent: 5 under the 2003 rules.
std::string ConsumptionTaxRateText(const TradingRules& rules);

// A request's field texts as typed, named as the records name them, in the report's order.
std::vector<std::pair<std::string_view, std::string_view>> NamedFields(const Request& request);

}  // namespace tesuro
