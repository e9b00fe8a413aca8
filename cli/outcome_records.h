#pragma once

#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/outcome.h"

namespace tesuro {

// The machine-readable records of one outcome, each without its line end. Money is exact
// decimal yen in strings ("502100", "-1234.5"), never a binary float. A record carries the
// sections and regimes the settings show, as the report does.

// JSON Lines: one object per outcome (docs/tesuro-calc.schema.json).
std::string JsonComputed(std::string_view expression, const Outcome& outcome,
                         const ActiveSettings& settings);
std::string JsonFailed(std::string_view expression, const Request& request,
                       std::string_view message, int status, const ActiveSettings& settings);
std::string JsonUnselected(std::string_view expression, int status);

// CSV: one fixed set of columns for every kind, a cell empty where the kind or the settings
// have no figure.
std::string CsvHeader();
std::string CsvComputed(std::string_view expression, const Outcome& outcome,
                        const ActiveSettings& settings);
std::string CsvFailed(std::string_view expression, const Request& request, std::string_view message,
                      int status, const ActiveSettings& settings);
std::string CsvUnselected(std::string_view expression, int status);

}  // namespace tesuro
