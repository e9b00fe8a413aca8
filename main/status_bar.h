#pragma once

#include <QString>

#include "calculator/active_settings.h"

namespace tesuro {

// The status bar's name of the settings computed with: the rule set, the consumption-tax rate
// and, when the UNIT schedule charges by a fee table, "手数料表" ("2002年までの税制・消費税5%",
// "2014年以降の税制・消費税10%・手数料表").
QString RulesName(const ActiveSettings& active);

}  // namespace tesuro
