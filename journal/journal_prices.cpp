// The journal's prices of issues: entered by the user, kept by code and date.
#include <string>

#include "engine/error.h"
#include "journal/import_failures.h"
#include "journal/journal.h"
#include "journal/position_value.h"

namespace tesuro {
namespace {

// Raises for an empty code, for any byte below 32 or equal to 127 in it (bytes of 128 and up, as
// in UTF-8 text, pass), or for a raw price of 0 or less.
void CheckPrice(const IssuePrice& p) {
    if (p.code.empty()) {
        throw Error(ErrorKind::Other, "銘柄コードがありません", "No code");
    }
    for (const char c : p.code) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            throw Error(ErrorKind::Other, "銘柄コードに制御文字は使えません",
                        "A code cannot hold control characters");
        }
    }
    if (p.price.raw <= 0) {
        throw Error(ErrorKind::Other, "単価は 0 より大きくしてください",
                    "The price must be more than 0");
    }
}

void WritePrice(sqlite::Database& db, const IssuePrice& p) {
    CheckPrice(p);
    // OR REPLACE is what lets a later entry for the same code and date take the earlier one's
    // place, as SetPrice promises.
    sqlite::Statement put(db, "INSERT OR REPLACE INTO price (code, date, price) VALUES (?, ?, ?)");
    put.Bind(1, p.code).Bind(2, DateText(p.date)).Bind(3, p.price.raw);
    put.Step();
}

IssuePrice PriceInRow(const sqlite::Statement& row) {
    // Reads the columns by position, as the queries below select them: code, date as text, raw
    // money.
    return IssuePrice{row.Text(0), DateFromText(row.Text(1)), Money::FromRaw(row.Int(2))};
}

}  // namespace

void Journal::SetPrice(const IssuePrice& price) {
    // A check that raises skips Commit, so a bad price changes nothing.
    sqlite::Transaction transaction(db_);
    WritePrice(db_, price);
    transaction.Commit();
}

void Journal::SetPrices(const std::vector<PriceRow>& rows) {
    sqlite::Transaction transaction(db_);
    ImportFailures failures;
    for (const PriceRow& row : rows) {
        try {
            WritePrice(db_, row.price);
        } catch (const sqlite::Failure&) {
            throw;
        } catch (const Error& e) {
            // A row's own error is recorded under its line and the loop goes on, so that one
            // refusal names every bad row.
            failures.Add(RowFailure(row.line, e));
        }
    }
    // Any failing row refuses the whole set: the refusal is thrown before Commit, so the rows
    // already written are not kept.
    if (!failures.Empty()) {
        throw failures.Refusal();
    }
    transaction.Commit();
}

std::vector<IssuePrice> Journal::Prices() {
    // The order of code and then date is the order LatestPricesOn expects when it is given this
    // list.
    sqlite::Statement query(db_, "SELECT code, date, price FROM price ORDER BY code, date");
    std::vector<IssuePrice> prices;
    while (query.Step()) {
        prices.push_back(PriceInRow(query));
    }
    return prices;
}

std::map<std::string, IssuePrice> Journal::PricesOn(Date date) {
    sqlite::Statement query(
        db_, "SELECT code, date, price FROM price WHERE date <= ? ORDER BY code, date");
    query.Bind(1, DateText(date));
    std::vector<IssuePrice> prices;
    while (query.Step()) {
        prices.push_back(PriceInRow(query));
    }
    // Only prices dated on or before the date are read, in code and date order, so the last one
    // LatestPricesOn keeps for a code is its latest.
    return LatestPricesOn(prices, date);
}

}  // namespace tesuro
