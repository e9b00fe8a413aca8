#include "engine/fee_table.h"

#include <algorithm>
#include <limits>

#include "engine/number_text.h"
#include "engine/wide_int.h"

namespace tesuro {
namespace {

enum class Rules { Y2003, Y2014 };

// The largest whole-yen amounts of either sign: a rate of 100 % charges the largest Money
// amount more than a Money value once rounded to the yen, but any whole-yen amount exactly.
constexpr std::int64_t kMaxRaw =
    std::numeric_limits<std::int64_t>::max() / Money::kRawPerYen * Money::kRawPerYen;
constexpr std::int64_t kMinRaw = -kMaxRaw;

// Blanks here are the character 32 only, as in the money and rate texts: a tab makes a text
// no table, where a settings line (TrimSpacesAndTabs) or a typed word (Trim) would drop it.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Any failure inside a row: the caller turns it into the table's own error.
struct BadRow {};

Money MoneyPart(std::string_view text) {
    try {
        return MoneyFromText(text);
    } catch (const Error&) {
        throw BadRow{};
    }
}

// A charge (a fee, a step's fee, "min", "max") is read exactly: one finer than the
// ten-thousandth of a yen would round to another charge ("min:0.00001" to none at all).
Money ChargePart(std::string_view text) {
    try {
        return ExactMoneyFromText(text);
    } catch (const Error&) {
        throw BadRow{};
    }
}

double RatePart(std::string_view text) {
    try {
        return RateFromText(text);
    } catch (const Error&) {
        throw BadRow{};  // not a rate, or beyond binary64
    }
}

// "F", "R%" or "R%+F".
void ReadCharge(std::string_view text, FeeRow& row) {
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) {
        row.form = ChargeForm::Fixed;
        row.fixed = ChargePart(text);
        return;
    }
    row.rate = RatePart(text.substr(0, percent));
    row.decimalRate = DecimalRateOf(row.rate);
    const std::string_view rest = TrimBlanks(text.substr(percent + 1));
    if (rest.empty()) {
        row.form = ChargeForm::Rate;
        return;
    }
    if (rest.front() != '+') {
        throw BadRow{};
    }
    row.form = ChargeForm::RateAndFixed;
    row.fixed = ChargePart(rest.substr(1));
}

Money RatePart(const FeeRow& row, Money amount, Rules rules) {
    if (rules == Rules::Y2014) {
        return TruncatedPercent(amount, row.decimalRate);
    }
    return PercentToYen2003(amount, row.rate);
}

Money RowCharge(const FeeRow& row, Money amount, Rules rules) {
    switch (row.form) {
        case ChargeForm::Fixed:
            return row.fixed;
        case ChargeForm::Rate:
            return RatePart(row, amount, rules);
        case ChargeForm::RateAndFixed:
            return RatePart(row, amount, rules) + row.fixed;
    }
    return row.fixed;
}

// The index of the row charging the amount; rows.size() for the step row.
std::size_t RowIndexAt(const FeeTable& table, Money amount) {
    const auto& rows = table.rows;
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), amount,
                         [](const FeeRow& row, Money a) { return row.upper && *row.upper < a; });
    if (found != rows.end()) {
        return static_cast<std::size_t>(found - rows.begin());
    }
    return table.step ? rows.size() : rows.size() - 1;
}

// Steps of the step row an amount above the last upper takes: ceil((a - upper) / size).
Int128 StepsAbove(const FeeTable& table, Money amount) {
    const Int128 above = Int128{amount.raw} - table.rows.back().upper->raw;
    return (above + table.step->size.raw - 1) / table.step->size.raw;
}

Money RowsCharge(const FeeTable& table, Money amount, Rules rules) {
    const std::size_t index = RowIndexAt(table, amount);
    if (index < table.rows.size()) {
        return RowCharge(table.rows[index], amount, rules);
    }
    const FeeRow& last = table.rows.back();
    const Money base = RowCharge(last, *last.upper, rules);
    return CheckedMoney(Int128{base.raw} + StepsAbove(table, amount) * table.step->fee.raw);
}

Money TableFee(const FeeTable& table, Money amount, Rules rules) {
    Money charge = RowsCharge(table, amount, rules);
    if (table.minCharge && *table.minCharge > charge) {
        charge = *table.minCharge;
    }
    if (table.maxCharge && *table.maxCharge < charge) {
        charge = *table.maxCharge;
    }
    return charge;
}

}  // namespace

Error NotAFeeTable(std::string_view text) {
    const std::string quoted = "'" + QuotedText(text) + "'";
    return Error(ErrorKind::NotAFeeTable, quoted + " は手数料表ではありません",
                 quoted + " is not a fee table");
}

FeeTableError::FeeTableError(std::string_view text, std::size_t row)
    : Error(NotAFeeTable(text)), row_(row) {}

namespace {

// Whether every charge of the row's amounts, from `low` to its own end, has a Money form
// under both rule sets: the charge of a rate of 0 to 100 % moves one way with the amount, so
// its two ends bound it.
bool ChargesFit(const FeeTable& table, std::size_t index, Money low) {
    const FeeRow& row = table.rows[index];
    const bool runsOn = index + 1 == table.rows.size() && !table.step;
    const Money high = row.upper && !runsOn ? *row.upper : Money::FromRaw(kMaxRaw);
    try {
        for (const Rules rules : {Rules::Y2003, Rules::Y2014}) {
            RowCharge(row, low, rules);
            RowCharge(row, high, rules);
        }
    } catch (const Error&) {
        return false;
    }
    return true;
}

// Whether a step's charges up to the largest amount are Money values under both rule sets.
// They move one way with the count of steps, so the top of the Money range bounds them: a
// step finer than the yen takes further steps in the last yen's fraction above kMaxRaw.
bool StepChargesFit(const FeeTable& table) {
    try {
        for (const Money top :
             {Money::FromRaw(kMaxRaw), Money::FromRaw(std::numeric_limits<std::int64_t>::max())}) {
            TableFee(table, top, Rules::Y2003);
            TableFee(table, top, Rules::Y2014);
        }
    } catch (const Error&) {
        return false;
    }
    return true;
}

}  // namespace

namespace {

// The plan's items that are a word alone, in the order the canonical text writes them.
struct PlanFlag {
    std::string_view word;
    bool FeeTable::*member;
};
constexpr PlanFlag kPlanFlags[] = {{"incl", &FeeTable::taxIncluded}, {"daily", &FeeTable::daily}};

// One of the plan's items other than a row ("incl", "daily", "min:F", "max:F"), read into the
// table; false when the item is a row. A repeated item is no table.
bool ReadPlanItem(std::string_view item, FeeTable& table) {
    for (const PlanFlag& flag : kPlanFlags) {
        if (item == flag.word) {
            bool& set = table.*flag.member;
            if (set) {
                throw BadRow{};
            }
            set = true;
            return true;
        }
    }
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view name = TrimBlanks(item.substr(0, colon));
    std::optional<Money>* bound = name == "min"   ? &table.minCharge
                                  : name == "max" ? &table.maxCharge
                                                  : nullptr;
    if (bound == nullptr) {
        return false;
    }
    if (bound->has_value()) {
        throw BadRow{};
    }
    *bound = ChargePart(item.substr(colon + 1));
    return true;
}

// The index of the last row item, so a leading "+" there is the step row.
std::size_t LastRowItem(const std::vector<std::string_view>& items) {
    FeeTable scratch;
    std::size_t last = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            if (!ReadPlanItem(items[i], scratch)) {
                last = i;
            }
        } catch (const BadRow&) {
            scratch = FeeTable{};  // repeats are reported in the reading itself
        }
    }
    return last;
}

// Where each part of a table read from text stands among its items (0-based).
struct ItemPlaces {
    std::vector<std::size_t> rows;
    std::size_t step = 0;
    std::size_t minCharge = 0;
    std::size_t maxCharge = 0;
    std::size_t count = 0;
};

std::optional<FeeTable> ReadFeeTable(std::string_view text, ItemPlaces& places) {
    if (TrimBlanks(text).empty()) {
        return std::nullopt;
    }
    std::vector<std::string_view> items;
    for (std::string_view rest = text;;) {
        const std::size_t semicolon = rest.find(';');
        items.push_back(TrimBlanks(rest.substr(0, semicolon)));
        if (semicolon == std::string_view::npos) {
            break;
        }
        rest = rest.substr(semicolon + 1);
    }
    const std::size_t lastRow = LastRowItem(items);
    places.count = items.size();
    FeeTable table;
    std::size_t index = 0;
    try {
        for (; index < items.size(); ++index) {
            const std::string_view item = items[index];
            const bool hadMin = table.minCharge.has_value();
            const bool hadMax = table.maxCharge.has_value();
            if (ReadPlanItem(item, table)) {
                places.minCharge = hadMin || !table.minCharge ? places.minCharge : index;
                places.maxCharge = hadMax || !table.maxCharge ? places.maxCharge : index;
                continue;
            }
            // A row after the step row, or after the "*" row, is misplaced.
            if (table.step || (!table.rows.empty() && !table.rows.back().upper)) {
                throw BadRow{};
            }
            const std::size_t colon = item.find(':');
            if (colon == std::string_view::npos) {
                throw BadRow{};
            }
            const std::string_view upper = TrimBlanks(item.substr(0, colon));
            const std::string_view charge = item.substr(colon + 1);
            const bool last = index == lastRow;
            if (last && !upper.empty() && upper.front() == '+') {
                // The step row; the row before it has an upper, since "*" is last only.
                if (table.rows.empty()) {
                    throw BadRow{};
                }
                const FeeStep step{MoneyPart(upper.substr(1)), ChargePart(charge)};
                if (step.size.raw <= 0) {
                    throw BadRow{};
                }
                table.step = step;
                places.step = index;
                continue;
            }
            FeeRow row;
            if (upper == "*") {
                if (!last) {
                    throw BadRow{};
                }
            } else {
                row.upper = MoneyPart(upper);
                if (!table.rows.empty() && !(*table.rows.back().upper < *row.upper)) {
                    throw BadRow{};
                }
            }
            ReadCharge(charge, row);
            table.rows.push_back(row);
            places.rows.push_back(index);
        }
        if (table.rows.empty()) {
            index = items.size() - 1;  // a plan without a row charges nothing it could name
            throw BadRow{};
        }
    } catch (const BadRow&) {
        throw FeeTableError(text, index + 1);
    }
    return table;
}

// The 1-based item a problem stands at, given where the table's parts stand.
std::size_t ProblemItem(const FeeTableProblem& problem, const ItemPlaces& places) {
    using Kind = FeeTableProblemKind;
    switch (problem.kind) {
        case Kind::NoRows:
        case Kind::StepWithoutRows:
            return places.count;  // nothing to name but the plan's last item
        case Kind::MinChargeOutOfRange:
            return places.minCharge + 1;
        case Kind::MaxChargeOutOfRange:
            return places.maxCharge + 1;
        case Kind::UnboundedBeforeLast:
        case Kind::UpperNotAbovePrevious:
        case Kind::StepAfterUnboundedRow:
        case Kind::StepSizeNotPositive:
        case Kind::RateOutOfRange:
        case Kind::ChargeOutOfRange:
            break;
    }
    return problem.row < places.rows.size() ? places.rows[problem.row] + 1 : places.step + 1;
}

// Where the parts of a table stand in its canonical text (FeeTableText).
ItemPlaces CanonicalPlaces(const FeeTable& table) {
    ItemPlaces places;
    std::size_t next = 0;
    for (const PlanFlag& flag : kPlanFlags) {
        if (table.*flag.member) {
            ++next;
        }
    }
    if (table.minCharge) {
        places.minCharge = next++;
    }
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        places.rows.push_back(next++);
    }
    if (table.step) {
        places.step = next++;
    }
    if (table.maxCharge) {
        places.maxCharge = next++;
    }
    places.count = next;
    return places;
}

}  // namespace

std::optional<FeeTable> FeeTableFromText(std::string_view text) {
    ItemPlaces places;
    return ReadFeeTable(text, places);
}

std::size_t FeeTableItem(const FeeTable& table, const FeeTableProblem& problem) {
    return ProblemItem(problem, CanonicalPlaces(table));
}

std::vector<FeeTableProblem> FeeTableProblems(const FeeTable& table) {
    using Kind = FeeTableProblemKind;
    std::vector<FeeTableProblem> problems;
    const std::vector<FeeRow>& rows = table.rows;
    if (rows.empty()) {
        problems.push_back(table.step ? FeeTableProblem{Kind::StepWithoutRows, 0}
                                      : FeeTableProblem{Kind::NoRows, 0});
        return problems;
    }
    bool wellFormed = true;
    Money low = Money::FromRaw(kMinRaw);
    std::optional<Money> previous;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FeeRow& row = rows[i];
        if (!row.upper && i + 1 < rows.size()) {
            problems.push_back({Kind::UnboundedBeforeLast, i});
            wellFormed = false;
        } else if (row.upper && previous && !(*previous < *row.upper)) {
            problems.push_back({Kind::UpperNotAbovePrevious, i});
            wellFormed = false;
        }
        if (!row.upper && i + 1 == rows.size() && table.step) {
            problems.push_back({Kind::StepAfterUnboundedRow, i});
            wellFormed = false;
        }
        if (row.form != ChargeForm::Fixed && !(row.rate >= 0.0 && row.rate <= 100.0)) {
            problems.push_back({Kind::RateOutOfRange, i});
        } else if (!ChargesFit(table, i, low)) {
            problems.push_back({Kind::ChargeOutOfRange, i});
        }
        if (row.upper) {
            previous = row.upper;
            low = Money::FromRaw(row.upper->raw >= kMaxRaw ? kMaxRaw : row.upper->raw + 1);
        }
    }
    if (table.step) {
        if (table.step->size.raw <= 0) {
            problems.push_back({Kind::StepSizeNotPositive, rows.size()});
        } else if (wellFormed && !StepChargesFit(table)) {
            problems.push_back({Kind::ChargeOutOfRange, rows.size()});
        }
    }
    if (table.minCharge &&
        !(Money{} <= *table.minCharge && *table.minCharge <= kLargestMinCharge)) {
        problems.push_back({Kind::MinChargeOutOfRange, 0});
    }
    if (table.maxCharge && *table.maxCharge < Money{}) {
        problems.push_back({Kind::MaxChargeOutOfRange, 0});
    }
    return problems;
}

std::optional<FeeTable> ChargeableFeeTableFromText(std::string_view text) {
    ItemPlaces places;
    std::optional<FeeTable> table = ReadFeeTable(text, places);
    if (table) {
        // A table read from text is well formed: its first problem is a range's, named by
        // its item in the text, as a grammar fault is.
        if (const std::vector<FeeTableProblem> problems = FeeTableProblems(*table);
            !problems.empty()) {
            std::size_t first = ProblemItem(problems.front(), places);
            for (const FeeTableProblem& problem : problems) {
                first = std::min(first, ProblemItem(problem, places));
            }
            throw FeeTableError(text, first);
        }
    }
    return table;
}

std::string FeeTableText(const FeeTable& table) {
    std::string text;
    for (const PlanFlag& flag : kPlanFlags) {
        if (table.*flag.member) {
            text += (text.empty() ? "" : ";") + std::string(flag.word);
        }
    }
    if (table.minCharge) {
        text += (text.empty() ? "min:" : ";min:") + MoneyToText(*table.minCharge);
    }
    for (const FeeRow& row : table.rows) {
        if (!text.empty()) {
            text += ';';
        }
        text += row.upper ? MoneyToText(*row.upper) : "*";
        text += ':';
        if (row.form != ChargeForm::Fixed) {
            text += RateToText(row.rate);
            text += '%';
        }
        if (row.form == ChargeForm::RateAndFixed) {
            text += '+';
        }
        if (row.form != ChargeForm::Rate) {
            text += MoneyToText(row.fixed);
        }
    }
    if (table.step) {
        text += ";+" + MoneyToText(table.step->size) + ":" + MoneyToText(table.step->fee);
    }
    if (table.maxCharge) {
        text += ";max:" + MoneyToText(*table.maxCharge);
    }
    return text;
}

Money TableFee2003(const FeeTable& table, Money amount) {
    return TableFee(table, amount, Rules::Y2003);
}

Money TableFee2014(const FeeTable& table, Money amount) {
    return TableFee(table, amount, Rules::Y2014);
}

IncludedCharge SplitTaxIncluded(Money charge, DecimalRate taxRate) {
    // t = mantissa x 10^exponent; scale numerator and denominator by 10^-exponent.
    constexpr std::int32_t kScaleLimit = 17;
    if (taxRate.exponent < -kScaleLimit || taxRate.exponent > kScaleLimit) {
        throw InvalidFloatOperation();
    }
    Int128 scale = 1, rate = taxRate.mantissa;
    for (std::int32_t e = taxRate.exponent; e < 0; ++e) {
        scale *= 10;
    }
    for (std::int32_t e = taxRate.exponent; e > 0; --e) {
        rate *= 10;
    }
    const Int128 denominator = (100 * scale + rate) * Money::kRawPerYen;
    if (denominator <= 0) {
        throw InvalidFloatOperation();
    }
    const Int128 numerator = Int128{charge.raw} * 100 * scale;
    Int128 yen = numerator / denominator;  // truncated toward zero: the ceiling below 0
    if (numerator % denominator > 0) {
        ++yen;
    }
    const Money fee = CheckedMoney(yen * Money::kRawPerYen);
    return {fee, CheckedMoney(Int128{charge.raw} - fee.raw)};
}

FeeBand FeeBandAt(const FeeTable& table, Money amount) {
    const auto& rows = table.rows;
    const std::size_t index = RowIndexAt(table, amount);
    FeeBand band;
    if (index < rows.size()) {
        band.row = index;
        band.form = rows[index].form;
        if (index > 0) {
            band.low = rows[index - 1].upper;
        }
        // Without a step the last row's formula runs on above its upper.
        if (index + 1 < rows.size() || table.step) {
            band.high = rows[index].upper;
        }
        return band;
    }
    const Int128 steps = StepsAbove(table, amount);
    const Int128 top = Int128{rows.back().upper->raw} + steps * table.step->size.raw;
    band.row = rows.size() - 1;
    band.form = ChargeForm::Fixed;
    // Up to 2^64 - 1 one-unit steps fit between the ends of the range; the count saturates.
    band.steps = static_cast<std::int64_t>(
        std::min<Int128>(steps, std::numeric_limits<std::int64_t>::max()));
    band.low = Money::FromRaw(static_cast<std::int64_t>(top - table.step->size.raw));
    if (top <= std::numeric_limits<std::int64_t>::max()) {
        band.high = Money::FromRaw(static_cast<std::int64_t>(top));
    }
    return band;
}

std::vector<Money> FeeBandEdges(const FeeTable& table) {
    std::vector<Money> edges;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const FeeRow& row = table.rows[i];
        if (row.upper && (i + 1 < table.rows.size() || table.step)) {
            edges.push_back(*row.upper);
        }
    }
    return edges;
}

}  // namespace tesuro
