/*
 * Estimates how much work the target searches for a display text will take, without running them.
 * The expression is parsed into four fields. Only a rate request (first three fields set, fourth
 * zero) or an amount request (first, second and fourth set, third zero) goes on. Targets for both
 * schedules are then derived, and SearchCost is summed over each schedule with each tax regime.
 */
#include "main/search_estimate.h"

#include <optional>

#include "calculator/expression.h"
#include "engine/error.h"
#include "engine/number_text.h"
#include "engine/target_search.h"

namespace tesuro {

std::int64_t EstimatedCandidates(std::string_view displayText, const ActiveSettings& settings) {
    const std::optional<ExpressionFields> parsed = ParseExpression(displayText);
    if (!parsed) {
        return 0;
    }
    const auto& f = parsed->field;
    // A field counts as given when its text is anything but "0".
    const bool a = f[0] != "0", b = f[1] != "0", c = f[2] != "0", d = f[3] != "0";
    const bool forRate = a && b && c && !d, forAmount = a && b && !c && d;
    if (!forRate && !forAmount) {
        return 0;
    }
    try {
        const Money buy = MoneyFromText(f[0]);
        const Quantity q = QuantityFromText(f[1]);
        // An amount request gives one target for both schedules; a rate request overwrites both
        // below.
        Money unitTarget = forAmount ? MoneyFromText(f[3]) : Money{};
        Money miniTarget = unitTarget;
        if (forRate) {
            const double rate = RateFromText(f[2]);
            // Each schedule gets its own target from the rate, since its fees differ.
            unitTarget = TargetFromRate(settings.UNIT, q, buy, rate);
            miniTarget = TargetFromRate(settings.MINI, q, buy, rate);
        }
        return SearchCost(settings.UNIT, Regime::Declared, buy, q, unitTarget) +
               SearchCost(settings.UNIT, Regime::Withholding, buy, q, unitTarget) +
               SearchCost(settings.MINI, Regime::Declared, buy, q, miniTarget) +
               SearchCost(settings.MINI, Regime::Withholding, buy, q, miniTarget);
    } catch (const Error&) {
        // Unreadable numbers or an unreachable target give 0, like a form that starts no search.
        return 0;
    }
}

}  // namespace tesuro
