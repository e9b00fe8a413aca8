// Tesuro's own CSV on arbitrary bytes: reading never crashes, and whatever reads without a
// bad row and makes valid entries exports to a text that reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "fuzz/check.h"
#include "journal/entry_defaults.h"
#include "journal/import_file.h"
#include "journal/tesuro_csv.h"

namespace {

using namespace tesuro;

// The entries the rows make, each in an account of its own name; false when one is refused.
bool EntriesOf(const ParsedFile& file, std::vector<Entry>& entries,
               std::vector<Account>& accounts) {
    for (const ImportRow& row : file.rows) {
        std::int64_t id = 0;
        for (const Account& a : accounts) {
            if (a.name == row.draft.account) {
                id = a.id;
            }
        }
        if (id == 0) {
            id = static_cast<std::int64_t>(accounts.size()) + 1;
            accounts.push_back(Account{id, row.draft.account,
                                       row.draft.accountKind.value_or(AccountKind::kGeneral), ""});
        }
        try {
            entries.push_back(CompleteEntry(row.draft, accounts[static_cast<std::size_t>(id - 1)]));
        } catch (const Error&) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ParsedFile file;
    try {
        file = ParseImportFile(input, std::nullopt);
    } catch (const Error&) {
        return 0;
    }
    if (file.format != "tesuro" || !file.failures.empty()) {
        return 0;
    }
    std::vector<Entry> entries;
    std::vector<Account> accounts;
    if (!EntriesOf(file, entries, accounts)) {
        return 0;
    }
    for (const Account& a : accounts) {
        if (a.name.empty() || a.name.find_first_of("\r\n") != std::string::npos) {
            return 0;  // no account the journal would make
        }
    }
    const std::string exported = TesuroCsvOf(entries, accounts);
    const ParsedFile again = ParseImportFile(exported, std::nullopt);
    FUZZ_CHECK(again.failures.empty());
    std::vector<Entry> reread;
    std::vector<Account> rereadAccounts;
    FUZZ_CHECK(EntriesOf(again, reread, rereadAccounts));
    FUZZ_CHECK(reread.size() == entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry expected = entries[i];
        expected.account = reread[i].account;
        FUZZ_CHECK(reread[i] == expected);
    }
    return 0;
}
