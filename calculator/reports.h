#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/active_settings.h"
#include "engine/cancel.h"

namespace tesuro {

// A report as the display shows it, one text per line.
using Report = std::vector<std::string>;

// Each report converts its texts in the order it lists them and computes every figure for
// both schedules before producing a line, so a failure leaves nothing half-written. The
// texts are echoed exactly as typed. The target reports pass a cancel token, when given, to
// their searches (which then may raise Cancelled).
Report ReportPurchaseCost(std::string_view price, std::string_view quantity,
                          const ActiveSettings& settings);
Report ReportGrossProceeds(std::string_view price, std::string_view quantity,
                           const ActiveSettings& settings);
Report ReportCapitalGain(std::string_view buyPrice, std::string_view sellPrice,
                         std::string_view quantity, const ActiveSettings& settings);
Report ReportPriceForRate(std::string_view buyPrice, std::string_view quantity,
                          std::string_view rate, const ActiveSettings& settings,
                          const CancelToken* cancel = nullptr);
Report ReportPriceForAmount(std::string_view buyPrice, std::string_view quantity,
                            std::string_view amount, const ActiveSettings& settings,
                            const CancelToken* cancel = nullptr);

}  // namespace tesuro
