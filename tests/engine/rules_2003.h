/*
 * Wraps the engine's fee, tax, gain and sale-price search functions so that every call fixes the
 * rules argument to kRules2003, and tests pass only schedules, regimes, quantities and prices. The
 * search wrappers take the target as Money and hand the engine its raw value. The candidate and
 * scan helpers build their candidate sets on TickGrid::OneYen, counting from the buy price. The
 * two round-trip wrappers call RoundTrip once and keep one regime's net gain from its result.
 */
#pragma once

// The engine's functions under the 2003 rules and one-yen steps, the rules most tests state
// their figures in.
#include "engine/fees.h"
#include "engine/figures.h"
#include "engine/target_search.h"

namespace tesuro {

inline Money Fee(const FeeSchedule& schedule, Money amount) {
    return Fee(kRules2003, schedule, amount);
}
inline Money ConsumptionTax(Money fee) {
    return ConsumptionTax(kRules2003, fee);
}

inline Money PurchaseCost(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return PurchaseCost(kRules2003, schedule, quantity, price);
}
inline Money SaleProceeds(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return SaleProceeds(kRules2003, schedule, quantity, price);
}
inline Money NetGain(const FeeSchedule& schedule, Regime regime, Quantity quantity, Money buyPrice,
                     Money sellPrice) {
    return NetGain(kRules2003, schedule, regime, quantity, buyPrice, sellPrice);
}
inline Money NetGainDeclared(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                             Quantity sellQuantity, Money sellPrice) {
    // RoundTrip's result carries both a declared and a withholding side. This keeps the declared
    // net gain, so the buy and sell quantities may differ, unlike NetGain above, which takes one
    // quantity for both legs.
    return RoundTrip(kRules2003, schedule, buyQuantity, buyPrice, sellQuantity, sellPrice)
        .declared.netGain;
}
inline Money NetGainWithholding(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                                Quantity sellQuantity, Money sellPrice) {
    return RoundTrip(kRules2003, schedule, buyQuantity, buyPrice, sellQuantity, sellPrice)
        .withholding.netGain;
}

// The i-th candidate price under one-yen steps, buyPrice + i yen.
inline Money Candidate(Money buyPrice, std::int64_t step) {
    // The candidate set is sized by the same `step` that is then read, so one call yields exactly
    // that one price.
    return SaleCandidates(TickGrid::OneYen, buyPrice, step).PriceAt(step);
}

inline std::optional<Money> FindSalePrice(const FeeSchedule& schedule, Regime regime,
                                          Money buyPrice, Quantity quantity, Money target,
                                          const CancelToken* cancel = nullptr) {
    // The engine's search takes the target as a raw integer threshold, so the Money is unwrapped
    // here, and the token is passed through unchanged.
    return FindSalePrice(kRules2003, schedule, regime, buyPrice, quantity, target.raw, cancel);
}
inline std::optional<Money> FindSalePriceLinear(const FeeSchedule& schedule, Regime regime,
                                                Money buyPrice, Quantity quantity, Money target,
                                                const CancelToken* cancel = nullptr) {
    return FindSalePriceLinear(kRules2003, schedule, regime, buyPrice, quantity, target.raw,
                               cancel);
}
inline std::optional<Money> ScanCandidates(const FeeSchedule& schedule, Regime regime,
                                           Money buyPrice, Quantity quantity, Money target,
                                           std::int64_t first, std::int64_t last,
                                           const CancelToken* cancel = nullptr) {
    // The candidate set reaches index `last`, so a scan from `first` to `last` stays within it.
    // Both bounds are step indices counted from the buy price, not prices.
    return ScanCandidates(kRules2003, schedule, regime, buyPrice, quantity, target.raw,
                          SaleCandidates(TickGrid::OneYen, buyPrice, last), first, last, cancel);
}
inline std::int64_t SearchCost(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                               Quantity quantity, Money target) {
    // The differential tests use this cost estimate to cut down the targets they compare on slow
    // requests.
    return SearchCost(kRules2003, schedule, regime, buyPrice, quantity, target.raw);
}
inline bool SearchIsFast(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                         Quantity quantity, Money target) {
    return SearchIsFast(kRules2003, schedule, regime, buyPrice, quantity, target.raw);
}

}  // namespace tesuro
