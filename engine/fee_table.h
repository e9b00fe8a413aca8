#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal_rate.h"
#include "engine/error.h"
#include "engine/money.h"

namespace tesuro {

// How one row of a fee table charges an amount a: a fixed fee F, R % of a, or both.
enum class ChargeForm { Fixed, Rate, RateAndFixed };

// One row "UPPER:CHARGE": the charge of every amount up to `upper` (inclusive) that no
// earlier row covers. No upper: the "*" row, every larger amount.
struct FeeRow {
    std::optional<Money> upper;
    ChargeForm form = ChargeForm::Fixed;
    double rate = 0.0;          // percent, as the rate text converted (Rate, RateAndFixed)
    DecimalRate decimalRate{};  // the same rate as the 2014 rules read it
    Money fixed{};              // Fixed, RateAndFixed; zero for Rate

    bool operator==(const FeeRow&) const = default;
};

// The closing row "+S:F": each further `size` of amount, or part of it, above the last
// row's upper adds `fee` to the last row's charge taken at that upper.
struct FeeStep {
    Money size;
    Money fee;

    bool operator==(const FeeStep&) const = default;
};

// A broker's fee table, a whole plan: rows in strictly increasing upper, only the last one
// may be "*"; a step only after a row with an upper. A table that ends with neither lets its
// last row cover every larger amount too. The row's charge is then raised to `minCharge` and
// lowered to `maxCharge`, in that order ("min:F", "max:F"). With `taxIncluded` ("incl") that
// charge is what a trade pays in all, the consumption tax included. With `daily` ("daily") the
// plan charges a day's trades of one account by their total amount, once (a single trade is
// the day's only trade; the journal shares the day's charge out, DayChargeShares).
struct FeeTable {
    std::vector<FeeRow> rows;  // never empty
    std::optional<FeeStep> step;
    std::optional<Money> minCharge;
    std::optional<Money> maxCharge;
    bool taxIncluded = false;
    bool daily = false;

    bool operator==(const FeeTable&) const = default;
};

// "'" + text + "' は手数料表ではありません", the text quoted as QuotedText quotes it.
Error NotAFeeTable(std::string_view text);

// A table text that does not convert, with the item (1-based, in the order of the text; the
// step row, "incl", "min:F" and "max:F" count as one each) where the reading stopped, or the
// first item out of a schedule's limits (ChargeableFeeTableFromText).
class FeeTableError : public Error {
  public:
    FeeTableError(std::string_view text, std::size_t row);
    std::size_t row() const { return row_; }

  private:
    std::size_t row_;
};

// Reads a fee table text: items separated by ";", the rows in order and, anywhere among
// them and at most once each, "min:F", "max:F", "incl" and "daily". Blanks (code 32) may stand
// around every item, upper, charge, rate, "%", "+" and fee. A text of blanks only (or empty) is no
// table: nullopt. Money and rate parts are read by the program's money and rate texts (a charge
// exactly, ExactMoneyFromText: "min:0.00001" is no table, not a minimum of 0), so a sign is
// allowed where they allow one: a leading "+" is a step row only on the last row ("+5000:50;*:90"
// is the row up to 5000 yen; "+5000:50;max:900" ends in a step). A step needs a row with an upper
// before it and a size above 0. Anything else, a rate beyond binary64 included, raises
// FeeTableError with the whole text and the item.
std::optional<FeeTable> FeeTableFromText(std::string_view text);

// A table a schedule may use, as the settings and the table editor take it: one that
// FeeTableFromText reads, each rate from 0 to 100 %, every charge the table makes, a step's up
// to the largest amount, a Money value under both rule sets, and "min" and "max" from 0
// ("min" up to kLargestMinCharge); otherwise FeeTableError naming the first item of the text
// out of those limits.
std::optional<FeeTable> ChargeableFeeTableFromText(std::string_view text);

// What keeps a table from being one a schedule may use, with the row it is found at (the
// index in `rows`; rows.size() for the step row). The text reader raises on the first one;
// a table built otherwise (the table editor's cells) is checked by FeeTableProblems.
enum class FeeTableProblemKind {
    NoRows,                 // no row at all (row 0)
    UnboundedBeforeLast,    // a row without an upper before the last row
    UpperNotAbovePrevious,  // an upper not above the previous row's
    StepWithoutRows,        // a step with no row before it
    StepAfterUnboundedRow,  // a step after a last row without an upper (the last row's index)
    StepSizeNotPositive,    // a step size of 0 yen or less
    RateOutOfRange,         // a rate below 0 or above 100 %
    ChargeOutOfRange,       // a charge of the row's amounts, or a step's up to the largest
                            // amount, beyond the Money range under either rule set
    MinChargeOutOfRange,    // "min:F" below 0 or above kLargestMinCharge (row 0)
    MaxChargeOutOfRange,    // "max:F" below 0 (row 0): -1 is no "none" here, as on the page
};
struct FeeTableProblem {
    FeeTableProblemKind kind;
    std::size_t row;

    bool operator==(const FeeTableProblem&) const = default;
};
// Every problem of a table, in the order of its rows (the step, then "min" and "max" last), a
// row's grammar before its range. The step's charges are checked only when no row or the step
// has a grammar problem.
std::vector<FeeTableProblem> FeeTableProblems(const FeeTable& table);

// The largest "min:F": the least charge falls on every trade, so a trade of its own size, with
// a consumption tax of up to 100 % on top, must stay a Money value (a third of the range).
inline constexpr Money kLargestMinCharge =
    Money::FromRaw(INT64_MAX / Money::kRawPerYen / 3 * Money::kRawPerYen);

// The 1-based item a problem stands at in the table's canonical text (FeeTableText), the way
// FeeTableError counts the items of a text: every item, "incl", "daily", "min:F" and "max:F"
// included.
std::size_t FeeTableItem(const FeeTable& table, const FeeTableProblem& problem);

// The canonical text of a table: "incl" first, "daily", then "min:F", the rows, the step and
// "max:F"; no blanks, money by MoneyToText and rates by RateToText. It reads back to the same table
// whenever every rate is the binary64 value its own rate text reads as (every rate typed with up to
// fifteen significant digits); otherwise to the table of those texts, with the same 2014 charges.
std::string FeeTableText(const FeeTable& table);

// The table's charge C of an amount: that of the first row whose upper is at least the
// amount (every smaller amount, negative ones too, takes the first row), else the step row,
// else the last row; then the table's minimum and maximum, compared exactly. Fixed fees and steps
// are exact and a result beyond the Money range raises InvalidFloatOperation. They differ in the
// rate part: 2003 rules: RoundHalfEven(raw amount x R / 100 / 10000) whole yen, in extended
// precision.
Money TableFee2003(const FeeTable& table, Money amount);
// 2014 rules: trunc(amount x R / 100) whole yen, exact on the rate's decimal value.
Money TableFee2014(const FeeTable& table, Money amount);

// The stretch of amounts low < a <= high that one formula charges, for a search that splits
// an amount range into pieces: on each piece the charge of a Rate or RateAndFixed form is
// non-decreasing in the amount for a rate >= 0 (non-increasing below 0), and a Fixed form
// is constant; a step band is constant too. No low: unbounded below; no high: unbounded
// above within the Money range.
struct FeeBand {
    std::optional<Money> low;
    std::optional<Money> high;
    ChargeForm form = ChargeForm::Fixed;
    std::size_t row = 0;     // the row whose formula applies (the last row for a step)
    std::int64_t steps = 0;  // steps above the last upper added to it (step band only;
                             // saturates at the 64-bit maximum)
};

// The fee and consumption tax of a tax-included charge C at a consumption-tax rate t
// (percent): fee = ceil(C x 100 / (100 + t)) whole yen, tax = C - fee, exactly. A rate of
// -100 % or less, or a figure beyond the Money range, raises InvalidFloatOperation.
struct IncludedCharge {
    Money fee;
    Money consumptionTax;
};
IncludedCharge SplitTaxIncluded(Money charge, DecimalRate taxRate);

// The band holding an amount.
FeeBand FeeBandAt(const FeeTable& table, Money amount);

// The amounts just above which the formula changes, in increasing order: every row's upper
// but that of a last row without a step after it (a step table then changes again every
// step size above its last upper, see FeeBandAt).
std::vector<Money> FeeBandEdges(const FeeTable& table);

}  // namespace tesuro
