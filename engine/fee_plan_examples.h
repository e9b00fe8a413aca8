#pragma once

#include <span>
#include <string_view>

namespace tesuro {

// A broker's plan as brokers publish it, as a fee table text, named by its shape and year.
struct FeePlanExample {
    std::string_view name;
    std::string_view text;
    std::string_view key;  // the short name tesuro-journal takes for it
};

// The plans the table editor offers to start from, as brokers publish them: a plan whose
// charges include the consumption tax ("incl") says "税込" in its name.
std::span<const FeePlanExample> FeePlanExamples();

// The text of the example with the short name, or the text itself when it names none: how a
// plan is given on the command line.
std::string_view FeePlanTextOf(std::string_view keyOrText);

// The plan today's rules start with unless the user picks another: no commission.
inline constexpr std::string_view kNoCommissionPlan = "*:0";

}  // namespace tesuro
