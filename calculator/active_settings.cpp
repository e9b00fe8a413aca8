/*
 * Builds the built-in settings; every field not set here, such as Rules, FreshEntry, GrowWindow
 * and the language, keeps its declared default.
 */
#include "calculator/active_settings.h"

namespace tesuro {

ActiveSettings DefaultActiveSettings() {
    ActiveSettings s;
    s.UNIT = {.MaxFee = Money::FromYen(75000), .MinFee = Money::FromYen(2000), .Rate = 0.3};
    s.MINI = {.MaxFee = kNoBound, .MinFee = Money::FromYen(1000), .Rate = 0.5};
    s.UseUnit = true;
    s.UseMini = false;
    s.UseDeclared = true;
    s.UseWithholding = false;
    return s;
}

}  // namespace tesuro
