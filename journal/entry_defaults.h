#pragma once

#include "journal/entry.h"

namespace tesuro {

// The entry a draft stands for in its account, with what the draft leaves out filled in:
//   - the settlement date: the trade date's (engine/trading_calendar.h); a dividend's is its
//     payment date;
//   - a trade's fee and fee tax, when both are left out: the account's plan charges the
//     trade value (TradeValueYen) as PlanChargeOn does on the trade date, and the entry is
//     marked `charged`; none without a plan. A fee given alone has no tax. A daily plan charges
//     the trade as the day's only one here; the journal shares the day out;
//   - a dividend's national and local tax: each rate of the payment year applied to the
//     amount and truncated to the yen; none in NISA.
// Raises as CheckEntry does.
Entry CompleteEntry(const EntryDraft& draft, const Account& account);

}  // namespace tesuro
