/*
 * Reads and writes CSV text. CsvReader::Next takes one record at a time from text_, keeping its
 * place in at_ and the line count in line_. It handles quoted cells with doubled quotes and line
 * breaks inside, trims unquoted cells and skips blank lines. ReadCsv gathers every record, and
 * CsvHeader maps each trimmed name to its first index. Utf8OfCp932 passes valid UTF-8 through and
 * converts anything else from CP932 with iconv; Cp932OfUtf8 converts the other way, and CsvCellOf
 * quotes a cell so that Next reads it back unchanged.
 */
#include "journal/csv_table.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "engine/error.h"
#include "engine/number_text.h"

namespace tesuro {

bool CsvReader::Next(CsvRecord& record) {
    record.cells.clear();
    std::string cell;
    // A comma or an opening quote sets this, so a line like ",," or "\"\"" is a record, not a
    // blank line.
    bool inRecord = false;    // something seen on this record's lines
    bool quoted = false;      // inside quotes
    bool cellQuoted = false;  // the cell began with a quote: its blanks are its own
    int quoteLine = 0;
    const auto endCell = [&] {
        // A quoted cell keeps its text as is; an unquoted one is trimmed of spaces and tabs.
        record.cells.push_back(cellQuoted ? std::move(cell) : std::string(TrimSpacesAndTabs(cell)));
        cell.clear();
        cellQuoted = false;
    };
    // True when the line ended a record; false for a blank line.
    const auto endLine = [&] {
        const bool blank = record.cells.empty() && TrimSpacesAndTabs(cell).empty() && !inRecord;
        if (blank) {
            cell.clear();
            return false;
        }
        endCell();
        return true;
    };
    // The record's line is the line it starts on; after skipped blank lines it is moved forward.
    record.line = line_;
    for (; at_ < text_.size(); ++at_) {
        const char c = text_[at_];
        if (quoted) {
            if (c == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    cell += '"';
                    ++at_;
                } else {
                    quoted = false;
                }
            } else {
                // A break inside quotes counts one line: "\r\n" is counted at its '\n', and a lone
                // '\r' counts by itself.
                if (c == '\n' ||
                    (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) {
                    ++line_;
                }
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell only when the cell so far is blank, so the blanks before it
        // are dropped and a quote in mid-cell, as in a"b, is kept as text.
        if (c == '"' && !cellQuoted && TrimSpacesAndTabs(cell).empty()) {
            cell.clear();
            quoted = true;
            cellQuoted = true;
            inRecord = true;
            quoteLine = line_;
        } else if (c == ',') {
            endCell();
            inRecord = true;
        } else if (c == '\n' || c == '\r') {
            // "\r\n" is one break, as is a lone '\r' or '\n'.
            if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
                ++at_;
            }
            ++at_;
            ++line_;
            if (endLine()) {
                return true;
            }
            record.line = line_;
            // At_ is already past the break, so this undoes the loop's increment.
            --at_;                                            // the loop's step
        } else if (!cellQuoted || (c != ' ' && c != '\t')) {  // blanks after the quote: none
            cell += c;
        }
    }
    // The error gives the line where the quote opened, not where the text ends.
    if (quoted) {
        throw Error(ErrorKind::CannotRead,
                    std::to_string(quoteLine) + " 行目: 引用符 \" が閉じていません",
                    "Line " + std::to_string(quoteLine) + ": a quote \" is not closed");
    }
    // A last record without a final break is still returned; at the end of the text an empty rest
    // returns false, so a trailing newline adds no empty record and later calls keep returning
    // false.
    return endLine();
}

std::vector<CsvRecord> ReadCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvReader reader(text);
    for (CsvRecord record; reader.Next(record);) {
        records.push_back(record);
    }
    return records;
}

CsvHeader::CsvHeader(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Emplace leaves an existing key as it is, so a repeated name maps to its first column.
        columns_.emplace(std::string(TrimSpacesAndTabs(names[i])),
                         i);  // the first of a repeated name
    }
}

// Header names were trimmed, but the name asked for is not, so it must be given without blanks.
std::optional<std::size_t> CsvHeader::Find(std::string_view name) const {
    const auto found = columns_.find(std::string(name));
    if (found == columns_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string_view CsvHeader::Cell(const CsvRecord& record, std::size_t column) const {
    // A row shorter than the column asked for reads as an empty cell; the view points into the
    // record and lasts only as long as it does.
    return column < record.cells.size() ? std::string_view(record.cells[column])
                                        : std::string_view();
}

// Rejects overlong forms (C0 80 gives code 0, below the minimum 0x80), code points above U+10FFFF,
// surrogates, stray continuation bytes and sequences cut short by the end.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t min;
        char32_t code;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xe0) == 0xc0) {
            length = 2, min = 0x80, code = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            length = 3, min = 0x800, code = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            length = 4, min = 0x10000, code = b & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Utf8OfCp932(std::string_view bytes) {
    // Text that is already valid UTF-8, plain ASCII among it, is returned unchanged without
    // conversion.
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw Error(ErrorKind::CannotRead, "CP932 の文字コード変換が使えません",
                    "The CP932 character conversion is not available");
    }
    // One CP932 byte becomes at most three UTF-8 bytes, as a one-byte half-width kana does, so
    // three per byte plus slack is enough.
    std::string out(bytes.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(converter, &in, &inLeft, &to, &outLeft);
    // Errno is saved before iconv_close, which may change it.
    const int error = errno;
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        const std::size_t at = static_cast<std::size_t>(in - bytes.data());
        // The failing line is one more than the count of '\n' before the byte where conversion
        // stopped.
        const auto lines = std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n');
        const std::string line = std::to_string(lines + 1);
        throw Error(ErrorKind::CannotRead,
                    line + " 行目: " +
                        (error == E2BIG ? std::string("変換できない長さです")
                                        : std::string("Shift_JIS (CP932) の文字ではありません")),
                    "Line " + line + ": " +
                        (error == E2BIG ? std::string("too long to convert")
                                        : std::string("not a Shift_JIS (CP932) character")));
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string Cp932OfUtf8(std::string_view utf8) {
    iconv_t converter = ::iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw Error(ErrorKind::CannotWrite, "CP932 の文字コード変換が使えません",
                    "The CP932 character conversion is not available");
    }
    // No character takes more bytes in CP932 than in UTF-8.
    std::string out(utf8.size() + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(converter, &in, &inLeft, &to, &outLeft);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        throw Error(ErrorKind::CannotWrite, "CP932 にない文字があります",
                    "A character is not in CP932");
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string CsvCellOf(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Text that has no comma, quote or line break and does not start or end with a blank is
    // written as is; anything else is quoted, since Next would split or trim it. Say "hi" becomes
    // "say ""hi""" inside quotes.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos &&
        (text.empty() || (!blank(text.front()) && !blank(text.back())))) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

}  // namespace tesuro
