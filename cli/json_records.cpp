/*
 * Builds the JSON Lines object for a computed outcome, a failed request or an expression that
 * selects nothing. A small JsonObject appends members as raw JSON text, so nested objects are
 * built bottom up and pasted in with Raw. Every object starts with Head's expression, kind and
 * status. Computed and failed objects then add the request's fields and the tax rules, followed
 * either by one member per shown schedule, built by the ScheduleJson overload for the figures'
 * type, or by the error and its code. Yen figures are quoted decimal strings, and absent figures
 * are null.
 */
#include "calculator/rule_set_words.h"
#include "cli/command.h"
#include "cli/outcome_records.h"
#include "cli/record_text.h"

namespace tesuro {
namespace {

// Members appended in order; values are JSON texts already.
class JsonObject {
  public:
    // A comma goes before every member but the first. The json value is pasted in unchecked, so
    // callers must pass valid JSON text.
    JsonObject& Raw(std::string_view key, std::string_view json) {
        text_ += first_ ? "" : ",";
        first_ = false;
        text_ += JsonString(key);
        text_ += ':';
        text_ += json;
        return *this;
    }
    // Unlike Raw, quotes and escapes the value through JsonString.
    JsonObject& String(std::string_view key, std::string_view text) {
        return Raw(key, JsonString(text));
    }
    // Money goes out as a JSON string of exact decimal yen, never as a number.
    JsonObject& Yen(std::string_view key, Int128 raw) { return String(key, DecimalYen(raw)); }
    JsonObject& Yen(std::string_view key, Money money) { return Yen(key, Int128(money.raw)); }
    // Const: it returns a closed copy and leaves the object open, so a JsonObject with no members
    // gives "{}".
    std::string Close() const { return text_ + "}"; }

  private:
    std::string text_ = "{";
    bool first_ = true;
};

JsonObject Head(std::string_view expression, std::string_view kind, int status) {
    JsonObject o;
    // The status is written as a bare JSON number; expression and kind as strings.
    o.String("expression", expression).String("kind", kind).Raw("status", std::to_string(status));
    return o;
}

// The request's named fields and the three tax rules each become a nested object, closed before it
// is pasted in.
void RequestMembers(JsonObject& o, const Request& request, const ActiveSettings& settings) {
    JsonObject fields;
    for (const auto& [name, text] : NamedFields(request)) {
        fields.String(name, text);
    }
    o.Raw("fields", fields.Close());
    o.Raw("rules", JsonObject()
                       .String("tax", TaxRulesName(settings.Rules.tax))
                       .String("consumption_tax_rate", ConsumptionTaxRateText(settings.Rules))
                       .String("tick_grid", TickGridName(settings.Rules.tick))
                       .Close());
}

std::string ScheduleJson(const TradeOutcome& outcome, bool mini, const ActiveSettings&) {
    // mini picks the mini schedule's figures, otherwise the unit schedule's; a trade needs no
    // settings.
    const TradeFigures& f = mini ? outcome.mini : outcome.unit;
    return JsonObject()
        .Yen("amount", f.amount)
        .Yen("fee", f.fee)
        .Yen("consumption_tax", f.consumptionTax)
        .Yen("total", f.total)
        .Close();
}

std::string NullableYen(const std::optional<Money>& money) {
    // A literal null when the money is absent, otherwise the quoted decimal yen.
    return money ? JsonString(DecimalYen(money->raw)) : "null";
}

std::string TargetGainJson(const TargetGain& gain) {
    const std::optional<std::string> text = TargetGainText(gain);
    // null when TargetGainText has no text for the gain.
    return text ? JsonString(*text) : "null";
}

// Today's regime of a round trip: every figure of the itemised report.
std::string ItemisedRegimeJson(const RegimeFigures& r) {
    return JsonObject()
        .Yen("fee_buy", r.purchase.fee)
        .Yen("consumption_tax_buy", r.purchase.consumptionTax)
        .Yen("fee_sell", r.sale.fee)
        .Yen("consumption_tax_sell", r.sale.consumptionTax)
        .Yen("purchase_cost", r.purchase.total)
        .Yen("sale_proceeds", r.sale.total)
        .Yen("gain", r.gain)
        .Yen("national_tax", r.nationalTax)
        .Yen("local_tax", r.localTax)
        .Yen("net_gain", r.netGain)
        .Close();
}

std::string ScheduleJson(const RoundTripOutcome& outcome, bool mini,
                         const ActiveSettings& settings) {
    const RoundTripFigures& f = mini ? outcome.mini : outcome.unit;
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    JsonObject o;
    // Itemised rule sets give each shown regime an object holding every figure. The others give
    // purchase cost, sale proceeds and gain once, then only tax and net gain per regime.
    if (words.itemised) {
        for (const Regime regime : ShownRegimes(settings)) {
            o.Raw(RegimeKey(words, regime),
                  ItemisedRegimeJson(regime == Regime::Declared ? f.declared : f.withholding));
        }
        return o.Close();
    }
    o.Yen("purchase_cost", f.purchase.total).Yen("sale_proceeds", f.sale.total).Yen("gain", f.gain);
    for (const Regime regime : ShownRegimes(settings)) {
        const RegimeFigures& r = regime == Regime::Declared ? f.declared : f.withholding;
        o.Raw(RegimeKey(WordsOf(settings.Rules.tax, settings.language), regime),
              JsonObject().Yen("tax", r.tax).Yen("net_gain", r.netGain).Close());
    }
    return o.Close();
}

std::string ScheduleJson(const TargetOutcome& outcome, bool mini, const ActiveSettings& settings) {
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    JsonObject o;
    // Itemised: each regime has its own target gain, found price, net gain at that price and
    // break-even. Otherwise one target gain serves the schedule, and each regime gets only its
    // found price.
    if (words.itemised) {
        for (const Regime regime : ShownRegimes(settings)) {
            o.Raw(RegimeKey(words, regime),
                  JsonObject()
                      .Raw("target_gain", TargetGainJson(TargetOf(outcome.inputs, mini, regime)))
                      .Raw("price", NullableYen(FoundPrice(outcome, mini, regime)))
                      .Raw("net_gain", NullableYen(NetGainAtFound(outcome, mini, regime)))
                      .Raw("break_even", NullableYen(BreakEven(outcome, mini, regime)))
                      .Close());
        }
        return o.Close();
    }
    o.Raw("target_gain",
          TargetGainJson(mini ? outcome.inputs.miniTarget : outcome.inputs.unitTarget));
    for (const Regime regime : ShownRegimes(settings)) {
        const std::optional<Money>& price = FoundPrice(outcome, mini, regime);
        o.Raw(
            RegimeKey(WordsOf(settings.Rules.tax, settings.language), regime),
            JsonObject().Raw("price", price ? JsonString(DecimalYen(price->raw)) : "null").Close());
    }
    return o.Close();
}

}  // namespace

std::string JsonComputed(std::string_view expression, const Outcome& outcome,
                         const ActiveSettings& settings) {
    // A computed outcome always carries kExitReport as its status.
    JsonObject o = Head(expression, CalculationName(outcome.request.calculation), kExitReport);
    RequestMembers(o, outcome.request, settings);
    JsonObject schedules;
    for (const bool mini : ShownSchedules(settings)) {
        schedules.Raw(
            ScheduleKey(WordsOf(settings.Rules.tax, settings.language), mini),
            std::visit([&](const auto& figures) { return ScheduleJson(figures, mini, settings); },
                       outcome.figures));
    }
    o.Raw("schedules", schedules.Close());
    return o.Close();
}

std::string JsonFailed(std::string_view expression, const Request& request,
                       const FailureText& failure, int status, const ActiveSettings& settings) {
    JsonObject o = Head(expression, CalculationName(request.calculation), status);
    RequestMembers(o, request, settings);
    // The error and its code follow the request's fields and rules; a failed object has no
    // schedules.
    o.String("error", failure.message);
    o.String("error_code", failure.code);
    return o.Close();
}

std::string JsonUnselected(std::string_view expression, int status) {
    // Only the head, with kind "none": no fields, rules or schedules.
    return Head(expression, "none", status).Close();
}

}  // namespace tesuro
