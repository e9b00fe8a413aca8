#pragma once

#include <iconv.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "journal/entry.h"
#include "journal/journal.h"
#include "tests/settings/temp_folder.h"

namespace tesuro::journal_test {

// The UTF-8 text in CP932, as the brokers write their files.
inline std::string Cp932(std::string_view utf8) {
    iconv_t converter = ::iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no CP932 converter");
    }
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(converter, &in, &inLeft, &to, &outLeft);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("not convertible to CP932");
    }
    out.resize(out.size() - outLeft);
    return out;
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
