#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "journal/csv_table.h"
#include "journal/entry.h"
#include "journal/journal.h"
#include "journal/sqlite_db.h"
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

// Flips the bytes of the cell count in the header of a leaf page of the entries, in the middle
// of the table, as a failing disk or a stray write leaves it.
inline void DamageALeafOfTheEntries(const std::string& file) {
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    {
        sqlite::Database db(file, sqlite::Database::Mode::kOpenExisting, 100);
        pageSize = db.IntOf("PRAGMA page_size");
        const std::int64_t leaves =
            db.IntOf("SELECT count(*) FROM dbstat WHERE name = 'entry' AND pagetype = 'leaf'");
        ASSERT_GT(leaves, 4);
        sqlite::Statement middle(db,
                                 "SELECT pageno FROM dbstat WHERE name = 'entry' AND "
                                 "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET ?");
        middle.Bind(1, leaves / 2);
        ASSERT_TRUE(middle.Step());
        page = middle.Int(0);
    }
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    for (const std::int64_t at : {3, 4}) {
        bytes.seekg((page - 1) * pageSize + at);
        const int byte = bytes.get();
        bytes.seekp((page - 1) * pageSize + at);
        bytes.put(static_cast<char>(byte ^ 0xFF));
    }
    ASSERT_TRUE(bytes.good());
}

}  // namespace tesuro::journal_test
