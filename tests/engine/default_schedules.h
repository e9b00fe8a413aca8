#pragma once

#include "engine/fees.h"

namespace tesuro::test_schedules {

inline Money Yen(std::int64_t yen) {
    return Money::FromYen(yen);
}

// The built-in schedules: UNIT 2000 / 0.3 % / 75000, MINI 1000 / 0.5 % / no maximum.
inline const FeeSchedule kUnit{.MaxFee = Yen(75000), .MinFee = Yen(2000), .Rate = 0.3};
inline const FeeSchedule kMini{.MaxFee = kNoBound, .MinFee = Yen(1000), .Rate = 0.5};

}  // namespace tesuro::test_schedules
