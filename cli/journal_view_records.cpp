/*
 * Turns the journal's accounts, entries, imports, positions, prices, sales, years, returns and
 * sale plans into JournalRecord values for the journal command to print. Each builder chains the
 * record's typed setters in a fixed key order, and writes null for any key the value has no figure
 * for, so records of one kind share their keys (ImportRecord's skipped_rows aside). Nested lists
 * are built as JSON array text and stored with Json. AccountNames finds an account by id in a
 * vector it only refers to, so that vector must outlive it; a builder given an unknown id throws
 * and returns no record.
 */
#include "cli/journal_view_records.h"

#include "calculator/error_message.h"
#include "engine/error.h"
#include "engine/year_end.h"

namespace tesuro {
namespace {

// Joins the records' JSON objects into an array. Text longer than the opening bracket means an
// element is already there, so a comma goes before every element but the first; no records give
// "[]".
std::string JsonList(const std::vector<JournalRecord>& records) {
    std::string text = "[";
    for (const JournalRecord& r : records) {
        text += (text.size() > 1 ? "," : "") + JsonObjectOf(r);
    }
    return text + "]";
}

// Each carried loss becomes an object of its year and amount; an empty list gives "[]", so
// carried_in and carried_out are always arrays, never null.
std::string LossList(const std::vector<CarriedLoss>& losses) {
    std::vector<JournalRecord> records;
    for (const CarriedLoss& l : losses) {
        records.push_back(JournalRecord().Integer("year", l.fromYear).Yen("amount", l.amount));
    }
    return JsonList(records);
}

}  // namespace

// A linear scan that returns the first account with the id, so with duplicate ids the earlier one
// wins. An id matching no account throws an Error carrying a Japanese and an English message,
// which aborts whatever record the caller was building.
const Account& AccountNames::Of(std::int64_t id) const {
    for (const Account& a : accounts_) {
        if (a.id == id) {
            return a;
        }
    }
    throw Error(ErrorKind::Other, "口座 " + std::to_string(id) + " はありません",
                "No account " + std::to_string(id));
}

JournalRecord AccountRecord(const Account& a) {
    JournalRecord r;
    r.Integer("id", a.id).Text("account", a.name).Text("kind", AccountKindName(a.kind));
    // An account without a plan prints null, never an empty string.
    if (a.plan.empty()) {
        r.Null("plan");
    } else {
        r.Text("plan", a.plan);
    }
    return r;
}

JournalRecord EntryRecord(const Entry& e, const AccountNames& names) {
    JournalRecord r;
    // names.Of throws when the entry's account is not among the names, so no record comes out for
    // such an entry.
    r.Integer("id", e.id)
        .Text("kind", EntryKindName(e.kind))
        .Text("account", names.Of(e.account).name)
        .Text("date", DateText(e.date))
        .Text("settle", DateText(e.settle))
        .Text("code", e.code)
        .Text("name", e.name);
    // Every entry gets the same keys whatever its kind: trade figures are filled for buys and
    // sells, cash figures for dividends, the ratio for splits, and the rest are null. For example,
    // a dividend has null shares, price, fee and fee_tax but real amount, national and local.
    const bool trade = e.kind == EntryKind::kBuy || e.kind == EntryKind::kSell;
    const bool dividend = e.kind == EntryKind::kDividend;
    if (trade) {
        r.Integer("shares", e.shares)
            .Price("price", e.price)
            .Yen("fee", e.fee)
            .Yen("fee_tax", e.feeTax);
    } else {
        r.Null("shares").Null("price").Null("fee").Null("fee_tax");
    }
    if (dividend) {
        r.Yen("amount", e.amount).Yen("national", e.national).Yen("local", e.local);
    } else {
        r.Null("amount").Null("national").Null("local");
    }
    if (e.kind == EntryKind::kSplit) {
        // The split ratio as old:new text, e.g. ratioOld 1 and ratioNew 3 give "1:3".
        r.Text("ratio", std::to_string(e.ratioOld) + ":" + std::to_string(e.ratioNew));
    } else {
        r.Null("ratio");
    }
    // The memo closes every entry record, whatever its kind.
    return r.Text("memo", e.memo);
}

JournalRecord ImportRecord(const ImportReport& report, Language language) {
    JournalRecord record = JournalRecord()
                               .Text("format", report.format)
                               .Integer("added", report.outcome.added)
                               .Integer("already_there", report.outcome.alreadyThere)
                               .Integer("skipped", std::int64_t(report.skipped.size()));
    // With no skipped rows the skipped_rows key is left out altogether rather than written as null
    // or "[]"; the skipped count is still there.
    if (report.skipped.empty()) {
        return record;
    }
    std::string rows = "[";
    for (const SkippedRow& s : report.skipped) {
        // Same comma rule as JsonList: only before the first row has nothing followed the bracket.
        rows += rows.size() > 1 ? "," : "";
        // Reasons come in English only when the language is English; any other language takes the
        // other wording of SkipReasonText.
        rows += JsonObjectOf(
            JournalRecord()
                .Integer("line", s.line)
                .Text("reason", SkipReasonText(s.reason, language == Language::English))
                .Text("trade", s.trade)
                .Text("date", s.date)
                .Text("code", s.code));
    }
    return record.Json("skipped_rows", rows + "]");
}

JournalRecord ImportedRecord(const ImportedFile& imported) {
    return JournalRecord()
        .Integer("id", imported.id)
        .Text("at", imported.at)
        .Text("format", imported.format)
        .Integer("entries", imported.entries);
}

// The reason is the failure's error put into the run's language by MessageIn; column and value
// pass through as they are.
JournalRecord ImportFailureRecord(const FailedRow& failure, Language language) {
    return JournalRecord()
        .Integer("line", failure.line)
        .Text("column", failure.column)
        .Text("value", failure.value)
        .Text("reason", MessageIn(failure.error, language));
}

namespace {

// Writes the yen under the key when present and null otherwise, returning the record so callers
// can chain or return it.
JournalRecord& OptionalYen(JournalRecord& r, std::string_view key,
                           const std::optional<std::int64_t>& yen) {
    return yen ? r.Yen(key, *yen) : r.Null(key);
}

// The price's figures of a position: its price and date, market value and unrealized gain.
JournalRecord& PriceFigures(JournalRecord& r, std::int64_t shares, std::int64_t cost,
                            const std::optional<IssuePrice>& price) {
    // Without a price all four price keys are null, and the keys the caller already set stay as
    // they are.
    if (!price) {
        return r.Null("price").Null("price_date").Null("market_value").Null("unrealized");
    }
    // Unrealized gain is market value less cost, e.g. a market value of 150000 against a cost of
    // 120000 gives 30000; a market value below cost makes it negative.
    const std::int64_t value = MarketValueYen(shares, price->price);
    return r.Price("price", price->price)
        .Text("price_date", DateText(price->date))
        .Yen("market_value", value)
        .Yen("unrealized", value - cost);
}

}  // namespace

JournalRecord PositionRecord(const Position& p, const AccountNames& names,
                             const std::optional<IssuePrice>& price) {
    JournalRecord r;
    // names.Of throws for an unknown account. PriceFigures appends its four keys last, so the key
    // order matches PositionsTotalRecord's.
    r.Text("account", names.Of(p.account).name)
        .Text("code", p.code)
        .Text("name", p.name)
        .Integer("shares", p.shares)
        .Yen("cost", p.cost)
        .Yen("unit_cost", p.unitCost);
    return PriceFigures(r, p.shares, p.cost, price);
}

JournalRecord PositionsTotalRecord(const std::string& account, const PositionsTotal& total) {
    JournalRecord r;
    // Mirrors PositionRecord's keys in the same order so that positions and their total fit one
    // table: code and name are empty strings, and the per-issue figures are null.
    r.Text("account", account).Text("code", "").Text("name", "").Null("shares");
    r.Yen("cost", total.cost).Null("unit_cost").Null("price").Null("price_date");
    // Market value and unrealized gain are null when the total carries none.
    OptionalYen(r, "market_value", total.marketValue);
    return OptionalYen(r, "unrealized", total.unrealized);
}

JournalRecord YearEndPositionRecord(const YearEndPosition& y) {
    JournalRecord r;
    r.Text("kind", "position")
        .Text("account", y.account.name)
        .Text("code", y.position.code)
        .Integer("shares", y.position.shares)
        .Yen("unit_cost", y.position.unitCost);
    // PriceFigures changes r in place; its returned reference is the same record, so it is not
    // needed here.
    PriceFigures(r, y.position.shares, y.position.cost, y.price);
    // Without a sale, the settle date and every sale figure are null. The settle date is read from
    // the position, not from the sale.
    if (!y.sale) {
        r.Null("settle").Null("gain").Null("tax_national").Null("tax_local").Null("net");
    } else {
        r.Text("settle", DateText(y.settle))
            .Yen("gain", y.sale->gain)
            .Yen("tax_national", y.sale->tax.national)
            .Yen("tax_local", y.sale->tax.local)
            .Yen("net", y.sale->netGain);
    }
    // The buy-back keys come last; when there is no buy-back they are written as nulls and the
    // record is returned early.
    if (!y.buyBack) {
        return r.Null("buyback_same_day_gain")
            .Null("buyback_same_day_unit_cost")
            .Null("buyback_next_day")
            .Null("buyback_next_day_unit_cost");
    }
    return r.Yen("buyback_same_day_gain", y.buyBack->sameDayGain)
        .Yen("buyback_same_day_unit_cost", y.buyBack->sameDayUnitCost)
        .Text("buyback_next_day", DateText(y.buyBack->nextDay))
        .Yen("buyback_next_day_unit_cost", y.buyBack->nextDayUnitCost);
}

JournalRecord YearEndSummaryRecord(const YearEnd& y) {
    JournalRecord r;
    r.Text("kind", "summary")
        .Integer("year", y.year)
        .Text("date", DateText(y.date))
        .Text("last_trade_date", DateText(y.lastTradeDate));
    // nisa_left is null when the year end has no NISA figure.
    return OptionalYen(r, "nisa_left", y.nisaLeft);
}

JournalRecord PriceRecord(const IssuePrice& p) {
    return JournalRecord()
        .Text("code", p.code)
        .Price("price", p.price)
        .Text("date", DateText(p.date));
}

JournalRecord SaleRecord(const CostedSale& s, const AccountNames& names) {
    // A flat record of the sale's entry followed by its costing; names.Of throws for an unknown
    // account.
    return JournalRecord()
        .Integer("id", s.entry.id)
        .Text("account", names.Of(s.entry.account).name)
        .Text("code", s.entry.code)
        .Text("date", DateText(s.entry.date))
        .Text("settle", DateText(s.entry.settle))
        .Integer("shares", s.entry.shares)
        .Price("price", s.entry.price)
        .Yen("fee", s.entry.fee)
        .Yen("fee_tax", s.entry.feeTax)
        .Yen("proceeds", s.proceeds)
        .Yen("unit_cost", s.unitCost)
        .Yen("cost", s.cost)
        .Yen("gain", s.gain);
}

JournalRecord YearRecord(const AccountYear& y) {
    JournalRecord r;
    r.Text("account", y.account.name)
        .Text("kind", AccountKindName(y.account.kind))
        .Integer("year", y.year)
        .Yen("net", y.net)
        .Yen("dividends", y.dividends)
        .Yen("national", y.tax.national)
        .Yen("local", y.tax.local);
    // NISA figures appear only when the year has them; other years get the same five keys as null.
    if (y.nisa) {
        r.Yen("allowance_used", y.nisa->used)
            .Yen("allowance_left", y.nisa->left)
            .Yen("lifetime_used", y.nisa->lifetimeUsed)
            .Yen("lifetime_left", y.nisa->lifetimeLeft)
            .Yen("allowance_excess", y.nisa->excess);
    } else {
        r.Null("allowance_used")
            .Null("allowance_left")
            .Null("lifetime_used")
            .Null("lifetime_left")
            .Null("allowance_excess");
    }
    // Only withholding accounts list their tax movements, as an array that is "[]" when there are
    // none; every other kind gets a literal null, so an empty array and null mean different
    // things.
    if (y.account.kind == AccountKind::kWithholding) {
        std::vector<JournalRecord> movements;
        for (const TaxMovement& m : y.movements) {
            movements.push_back(JournalRecord()
                                    .Text("settle", DateText(m.settle))
                                    .Yen("national", m.national)
                                    .Yen("local", m.local));
        }
        r.Json("movements", JsonList(movements));
    } else {
        r.Json("movements", "null");
    }
    return r;
}

JournalRecord ReturnRecord(const ReturnYear& y) {
    // The carried-in and carried-out lists are always arrays, "[]" when no loss is carried.
    return JournalRecord()
        .Integer("year", y.year)
        .Yen("net", y.net)
        .Yen("dividends", y.dividends)
        .Yen("loss_against_dividends", y.lossAgainstDividends)
        .Yen("carried_against_gains", y.carriedAgainstGains)
        .Yen("carried_against_dividends", y.carriedAgainstDividends)
        .Yen("taxable_gains", y.taxableGains)
        .Yen("taxable_dividends", y.taxableDividends)
        .Yen("expired", y.expired)
        .Yen("national", y.tax.national)
        .Yen("local", y.tax.local)
        .Json("carried_in", LossList(y.carriedIn))
        .Json("carried_out", LossList(y.carriedOut));
}

JournalRecord PlanRecord(const PlannedSale& plan) {
    JournalRecord r;
    // The seven figures at the target come from one optional: when it is present all are written,
    // and when it is absent all are null.
    if (plan.atTarget) {
        r.Price("price", plan.atTarget->price)
            .Yen("proceeds", plan.atTarget->proceeds)
            .Yen("cost", plan.atTarget->cost)
            .Yen("gain", plan.atTarget->gain)
            .Yen("net_gain", plan.atTarget->netGain)
            .Yen("national", plan.atTarget->tax.national)
            .Yen("local", plan.atTarget->tax.local);
    } else {
        r.Null("price")
            .Null("proceeds")
            .Null("cost")
            .Null("gain")
            .Null("net_gain")
            .Null("national")
            .Null("local");
    }
    // The break-even price is kept apart from the target result, so either can be null while the
    // other is present.
    if (plan.breakEven) {
        r.Price("break_even", plan.breakEven->price);
    } else {
        r.Null("break_even");
    }
    return r;
}

}  // namespace tesuro
