// The compute key on arbitrary display texts, under the defaults and under an odd schedule:
// it returns a report, nothing, or one of the system's errors, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calculator/compute.h"
#include "calculator/expression.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "engine/error.h"
#include "engine/number_text.h"
#include "fuzz/check.h"

namespace {

using namespace tesuro;

ActiveSettings Everything(ActiveSettings s) {
    s.UseUnit = s.UseMini = s.UseDeclared = s.UseWithholding = true;
    return s;
}

// Flat UNIT fees and a MINI rate near 100 %: the schedules the fast search cannot take.
ActiveSettings Odd() {
    ActiveSettings s = Everything(DefaultActiveSettings());
    s.UNIT =
        FeeSchedule{.MaxFee = Money::FromYen(1500), .MinFee = Money::FromYen(1500), .Rate = -1.0};
    s.MINI = FeeSchedule{.MaxFee = kNoBound, .MinFee = Money::FromRaw(5), .Rate = 97.5};
    return s;
}

const ActiveSettings kSettings[] = {DefaultActiveSettings(), Everything(DefaultActiveSettings()),
                                    Odd()};

void Check(std::string_view text, const ActiveSettings& settings) {
    // A slow search belongs on the window's worker thread; here it is simply dropped, as the
    // cancel key drops it, so only fast requests run to the end.
    const std::optional<Request> request = ParseRequest(text);
    CancelToken cancel;
    try {
        if (!request) {
            return;
        }
        if (!CostOf(*request, settings, ChartWanted::No).fast) {
            cancel.Cancel();
        }
        FUZZ_CHECK(!Compute(*request, settings, ChartWanted::No, &cancel).report.empty());
    } catch (const Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).size() > 0);
    } catch (const Cancelled&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = TextAfterSeparatorByte(data, size);
    for (const ActiveSettings& settings : kSettings) {
        Check(text, settings);
    }
    return 0;
}
