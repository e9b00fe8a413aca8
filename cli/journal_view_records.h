#pragma once

#include <vector>

#include "calculator/language.h"
#include "cli/journal_records.h"
#include "engine/planned_sale.h"
#include "engine/tax_return.h"
#include "journal/account_year.h"
#include "journal/entry.h"
#include "journal/import_file.h"
#include "journal/position_value.h"
#include "journal/positions.h"
#include "journal/year_end_plan.h"

namespace tesuro {

// The records tesuro-journal prints, one function a command, with the keys
// docs/tesuro-journal.schema.json describes.
class AccountNames {
  public:
    explicit AccountNames(const std::vector<Account>& accounts) : accounts_(accounts) {}
    const Account& Of(std::int64_t id) const;

  private:
    const std::vector<Account>& accounts_;
};

JournalRecord AccountRecord(const Account& account);
JournalRecord EntryRecord(const Entry& entry, const AccountNames& names);
// The import's counts, and the rows skipped with their lines and reasons when there are any.
JournalRecord ImportRecord(const ImportReport& report, Language language);
// An import the journal holds (import --list).
JournalRecord ImportedRecord(const ImportedFile& imported);
// A row the import refused: its line, the column and value at fault (empty when the fault is
// not of one cell) and why.
JournalRecord ImportFailureRecord(const FailedRow& failure, Language language);
// A position at the latest price of its code (none: the price's figures null).
JournalRecord PositionRecord(const Position& position, const AccountNames& names,
                             const std::optional<IssuePrice>& price = std::nullopt);
// The positions' total of an account (or of all, account ""), with the same keys: the cost,
// and the market value and unrealized gain of the priced positions (null when none is).
JournalRecord PositionsTotalRecord(const std::string& account, const PositionsTotal& total);
// The year-end figures: a record a position, then the summary.
JournalRecord YearEndPositionRecord(const YearEndPosition& position);
JournalRecord YearEndSummaryRecord(const YearEnd& yearEnd);
JournalRecord PriceRecord(const IssuePrice& price);
JournalRecord SaleRecord(const CostedSale& sale, const AccountNames& names);
JournalRecord YearRecord(const AccountYear& year);
JournalRecord ReturnRecord(const ReturnYear& year);
JournalRecord PlanRecord(const PlannedSale& plan);

}  // namespace tesuro
