#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "journal/csv_table.h"
#include "journal/entry.h"
#include "journal/journal.h"
#include "tests/settings/temp_folder.h"

namespace tesuro::journal_test {

// The UTF-8 text in CP932, as the brokers write their files.
inline std::string Cp932(std::string_view utf8) {
    return Cp932OfUtf8(utf8);
}

inline EntryDraft Trade(std::string account, EntryKind kind, std::string date, std::int64_t shares,
                        std::int64_t priceYen, std::string code = "7203") {
    EntryDraft d;
    d.account = std::move(account);
    d.kind = kind;
    d.date = DateFromText(date);
    d.code = std::move(code);
    d.shares = shares;
    d.price = Money::FromYen(priceYen);
    return d;
}

}  // namespace tesuro::journal_test
