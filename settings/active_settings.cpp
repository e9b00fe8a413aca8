/*
 * Gives the starting settings: both fee schedules filled in, UNIT and declared use switched on,
 * MINI and withholding off.
 */
#include "settings/active_settings.h"

namespace tesuro {

ActiveSettings DefaultActiveSettings() {
    ActiveSettings s;
    s.UNIT = FeeSchedule{Money::FromYen(75000), Money::FromYen(2000), 0.3};
    s.MINI = FeeSchedule{kNoBound, Money::FromYen(1000), 0.5};
    s.UseUnit = true;
    s.UseMini = false;
    s.UseDeclared = true;
    s.UseWithholding = false;
    return s;
}

}  // namespace tesuro
