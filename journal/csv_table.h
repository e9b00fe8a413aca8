#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tesuro {

// One record of a CSV text and the line it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> cells;
};

// The records of a CSV text: cells split at commas, a quoted cell may hold commas, line
// breaks, doubled quotes and blanks at its ends; an unquoted cell loses the blanks and tabs
// at its ends. Lines end in LF, CRLF or CR. Blank lines are no records. An unterminated
// quote raises an Error naming the line it opened on.
std::vector<CsvRecord> ReadCsv(std::string_view text);

// The same one record at a time, so that a large file is never held as cells all at once.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}
    // The next record into `record` (its cells' room reused); false at the end.
    bool Next(CsvRecord& record);

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// The columns of a header record by name (blanks around a name removed).
class CsvHeader {
  public:
    explicit CsvHeader(const std::vector<std::string>& names);
    std::optional<std::size_t> Find(std::string_view name) const;
    // The cell of a record in the named column; empty when the record is shorter.
    std::string_view Cell(const CsvRecord& record, std::size_t column) const;

  private:
    std::unordered_map<std::string, std::size_t> columns_;
};

// The text as one cell of a CSV row: quoted, its quotes doubled, when it holds a comma, a
// quote or a line break, or starts or ends with a blank or a tab; as it is otherwise.
std::string CsvCellOf(std::string_view text);

// A text that is valid UTF-8 as it is, or the CP932 (Shift_JIS with Microsoft's additions)
// bytes converted to UTF-8 by iconv. A byte sequence that is neither raises an Error naming
// its line.
std::string Utf8OfCp932(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// The UTF-8 text in CP932, as the brokers write their files; raises for a character CP932 has
// not.
std::string Cp932OfUtf8(std::string_view utf8);

}  // namespace tesuro
