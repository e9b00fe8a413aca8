#pragma once

#include <cstddef>
#include <vector>

#include "engine/fees.h"
#include "engine/wide_int.h"

namespace tesuro {

// The trade amounts (raw, exact) near which a schedule's fee changes its formula, in no
// particular order: a fee table's band edges and its step edges up to highAmount, and where a
// rate meets the minimum or the maximum (the schedule's, or a table's own). At most `limit`.
std::vector<Int128> FeeChangeAmounts(const FeeSchedule& schedule, Int128 highAmount,
                                     std::size_t limit);

}  // namespace tesuro
