#pragma once

#include <span>
#include <string_view>

namespace tesuro {

// A broker's plan as brokers publish it, as a fee table text, named by its shape and year.
struct FeePlanExample {
    std::string_view name;
    std::string_view text;
};

// The plans the table editor offers to start from, as brokers publish them: a plan whose
// charges include the consumption tax ("incl") says "税込" in its name.
std::span<const FeePlanExample> FeePlanExamples();

// The plan today's rules start with unless the user picks another: no commission.
inline constexpr std::string_view kNoCommissionPlan = "*:0";

}  // namespace tesuro
