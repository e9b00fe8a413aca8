#include "engine/fee_plan_examples.h"

#include <array>

namespace tesuro {
namespace {

// clang-format off
constexpr std::array<FeePlanExample, 4> kExamples{{
    {"手数料なし（2026年）", kNoCommissionPlan, "none"},
    {"約定ごと・段階制・税込（2026年）",
     "incl;50000:55;100000:99;200000:115;500000:275;1000000:535;1500000:640;30000000:1013;"
     "*:1070", "per-trade-2026"},
    // A day's trades of the account charged by their total.
    {"1日定額・刻みと上限・税込（2026年）",
     "incl;daily;500000:0;1000000:1100;2000000:2200;+1000000:1100;max:110000", "daily-2026"},
    // Continuous at every upper: 50,000,000 yen charges 0.352 % + 65,890 = 241,890 yen.
    {"対面・率＋定額・最低あり・税込（2026年）",
     "incl;min:2750;1000000:1.21%;2000000:0.913%+2970;3000000:0.902%+3190;"
     "4000000:0.825%+5500;5000000:0.814%+5940;8000000:0.715%+10890;10000000:0.605%+19690;"
     "20000000:0.55%+25190;30000000:0.363%+62590;50000000:0.352%+65890;*:241890",
     "face-to-face-2026"},
}};
// clang-format on

}  // namespace

std::span<const FeePlanExample> FeePlanExamples() {
    return kExamples;
}

std::string_view FeePlanTextOf(std::string_view keyOrText) {
    for (const FeePlanExample& example : kExamples) {
        if (example.key == keyOrText) {
            return example.text;
        }
    }
    return keyOrText;
}

}  // namespace tesuro
