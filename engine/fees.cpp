#include "engine/fees.h"

namespace tesuro {
namespace {

// The fee bounds are compared as binary64 yen values, and the winner comes back to Money
// through that binary64 value, so a bound or fee beyond 2^53 ten-thousandths loses digits.
double YenAsDouble(Money m) {
    return static_cast<double>(Raw(m) / 10000);
}

Money MoneyFromYenDouble(double yen) {
    return RoundHalfEvenToMoney(static_cast<Extended>(yen) * 10000);
}

Money RateFee(const FeeSchedule& s, Money amount) {
    const std::int64_t yen = RoundHalfEven(Raw(amount) * s.Rate / 100 / 10000);
    Money fee = Money::FromYen(yen);
    if (s.MinFee != kNoBound) {
        const double lo = YenAsDouble(s.MinFee);
        const double y = YenAsDouble(fee);
        fee = MoneyFromYenDouble(lo > y ? lo : y);
    }
    // Applied after the minimum: when MinFee exceeds MaxFee the maximum wins.
    if (s.MaxFee != kNoBound) {
        const double hi = YenAsDouble(s.MaxFee);
        const double y = YenAsDouble(fee);
        fee = MoneyFromYenDouble(hi < y ? hi : y);
    }
    return fee;
}

}  // namespace

Money TradeAmount(Quantity quantity, Money price) {
    return RoundHalfEvenToMoney(static_cast<Extended>(quantity) * Raw(price));
}

Money Fee(const FeeSchedule& schedule, Money amount) {
    if (schedule.Rate == kFlatRate) {
        return schedule.MinFee == schedule.MaxFee ? schedule.MinFee : Money{};
    }
    return RateFee(schedule, amount);
}

Money ConsumptionTax(Money fee) {
    return Money::FromYen(RoundHalfEven(Raw(fee) * 5 / 100 / 10000));
}

}  // namespace tesuro
