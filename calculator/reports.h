#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/active_settings.h"

namespace tesuro {

// A report as the display shows it, one text per line.
using Report = std::vector<std::string>;

struct Outcome;

// The report of a request's figures: the lines of the sections the settings show, with the
// field texts echoed exactly as typed. Computes nothing, so it cannot fail half-way.
Report ReportOf(const Outcome& outcome, const ActiveSettings& settings);

}  // namespace tesuro
