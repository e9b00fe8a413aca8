#pragma once

#include "engine/fees.h"

namespace tesuro::test_schedules {

inline Money Yen(std::int64_t yen) {
    return Money::FromYen(yen);
}

// The built-in schedules: UNIT 2000 / 0.3 % / 75000, MINI 1000 / 0.5 % / no maximum.
inline const FeeSchedule kUnit{.MaxFee = Yen(75000), .MinFee = Yen(2000), .Rate = 0.3};
inline const FeeSchedule kMini{.MaxFee = kNoBound, .MinFee = Yen(1000), .Rate = 0.5};

// A fee table whose net gain stays all but level: 74000 or 74001 yen under the declared tax for
// one share bought at 1000000 and sold at any candidate, climbing by 0.25 yen over the whole
// range, so it has no period. A target just above that level, 74003 yen, leaves the search
// nothing to rule out, so it evaluates every candidate: the slow request. (The rate of
// 100/1.05 % is level exactly, and searched over one period.)
inline constexpr const char* kLevelGainBands = "*:95.238095%+-1000000";
inline const FeeSchedule kLevelGain{.MaxFee = kNoBound,
                                    .MinFee = kNoBound,
                                    .Rate = 0.3,
                                    .Bands = FeeTableFromText(kLevelGainBands)};
inline constexpr const char* kLevelGainRequest = "1000000/1/0/74003";

}  // namespace tesuro::test_schedules
