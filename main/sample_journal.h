#pragma once

#include <filesystem>

namespace tesuro {

// A small journal for the pictures of the documentation, written through the journal layer
// into `file` (a new one): an account with withholding and its fee plan and a NISA account;
// buys in lots, two sales (a gain and a loss) and dividends, all traded in `year`.
void MakeSampleJournal(const std::filesystem::path& file, int year);

}  // namespace tesuro
