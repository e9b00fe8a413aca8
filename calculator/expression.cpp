#include "calculator/expression.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/number_text.h"
#include "engine/target_search.h"

namespace tesuro {

std::size_t CountSeparators(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), kSeparator));
}

std::string_view SplitField(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t passed = 0; passed < n && start < text.size(); ++start) {
        if (text[start] == kSeparator) {
            ++passed;
        }
    }
    const std::size_t end = std::min(text.find(kSeparator, start), text.size());
    return text.substr(start, end - start);
}

std::optional<ExpressionFields> ParseExpression(std::string_view displayText) {
    const std::string text = std::string(Trim(displayText)) + kSeparator;
    const std::size_t count = CountSeparators(text);
    ExpressionFields fields;
    // Beyond four fields there is no calculation: the expression selects nothing.
    if (count > fields.field.size()) {
        return std::nullopt;
    }
    for (std::size_t j = 0; j < count; ++j) {
        fields.field[j] = std::string(SplitField(text, j));
    }
    return fields;
}

std::optional<Report> Evaluate(std::string_view displayText, const ActiveSettings& settings,
                               const CancelToken* cancel) {
    const std::optional<ExpressionFields> parsed = ParseExpression(displayText);
    if (!parsed) {
        return std::nullopt;
    }
    const auto& f = parsed->field;
    const bool a = f[0] != "0", b = f[1] != "0", c = f[2] != "0", d = f[3] != "0";
    if (a && b && !c && !d) {
        return ReportPurchaseCost(f[0], f[1], settings);
    }
    if (!a && !b && c && d) {
        return ReportGrossProceeds(f[2], f[3], settings);
    }
    if (a && b && c && !d) {
        return ReportPriceForRate(f[0], f[1], f[2], settings, cancel);
    }
    if (a && b && !c && d) {
        return ReportPriceForAmount(f[0], f[1], f[3], settings, cancel);
    }
    if (a && !b && c && d) {
        return ReportCapitalGain(f[0], f[2], f[3], settings);
    }
    return std::nullopt;
}

bool EvaluateIsFast(std::string_view displayText, const ActiveSettings& settings) {
    const std::optional<ExpressionFields> parsed = ParseExpression(displayText);
    if (!parsed) {
        return true;
    }
    const auto& f = parsed->field;
    const bool a = f[0] != "0", b = f[1] != "0", c = f[2] != "0", d = f[3] != "0";
    const bool forRate = a && b && c && !d, forAmount = a && b && !c && d;
    if (!forRate && !forAmount) {
        return true;
    }
    try {
        const Money buy = MoneyFromText(f[0]);
        const Quantity q = QuantityFromText(f[1]);
        Money unitTarget, miniTarget;
        if (forRate) {
            const double rate = RateFromText(f[2]);
            unitTarget = TargetFromRate(settings.UNIT, q, buy, rate);
            miniTarget = TargetFromRate(settings.MINI, q, buy, rate);
        } else {
            unitTarget = miniTarget = MoneyFromText(f[3]);
        }
        return SearchIsFast(settings.UNIT, Regime::Declared, buy, q, unitTarget) &&
               SearchIsFast(settings.UNIT, Regime::Withholding, buy, q, unitTarget) &&
               SearchIsFast(settings.MINI, Regime::Declared, buy, q, miniTarget) &&
               SearchIsFast(settings.MINI, Regime::Withholding, buy, q, miniTarget);
    } catch (const Error&) {
        return true;  // the report fails at once
    }
}

}  // namespace tesuro
