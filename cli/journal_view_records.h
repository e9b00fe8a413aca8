#pragma once

#include <vector>

#include "cli/journal_records.h"
#include "engine/planned_sale.h"
#include "engine/tax_return.h"
#include "journal/account_year.h"
#include "journal/entry.h"
#include "journal/import_file.h"
#include "journal/positions.h"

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
JournalRecord ImportRecord(const ImportReport& report);
JournalRecord PositionRecord(const Position& position, const AccountNames& names);
JournalRecord SaleRecord(const CostedSale& sale, const AccountNames& names);
JournalRecord YearRecord(const AccountYear& year);
JournalRecord ReturnRecord(const ReturnYear& year);
JournalRecord PlanRecord(const PlannedSale& plan);

}  // namespace tesuro
