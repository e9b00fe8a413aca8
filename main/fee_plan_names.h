#pragma once

#include <QString>
#include <string_view>

namespace tesuro {

// The name of one of the engine's published fee plans (FeePlanExamples) or of the empty table,
// in the language in use.
QString FeePlanName(std::string_view name);

}  // namespace tesuro
