#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/money.h"

namespace tesuro {

// One member of a tesuro-journal record. Every record of one command has the same keys in
// the same order, so that the CSV header holds for every row.
struct RecordField {
    enum class Kind { kText, kInteger, kDecimal, kNull, kJson };
    std::string key;
    Kind kind = Kind::kText;
    std::string value;  // kDecimal: exact decimal yen; kJson: a JSON text (no CSV cell)
};

class JournalRecord {
  public:
    JournalRecord& Text(std::string_view key, std::string_view text);
    JournalRecord& Integer(std::string_view key, std::int64_t value);
    // Whole yen and prices as exact decimal strings, as tesuro-calc writes money.
    JournalRecord& Yen(std::string_view key, std::int64_t yen);
    JournalRecord& Price(std::string_view key, Money price);
    JournalRecord& Null(std::string_view key);
    // A JSON array or object, as it is on a text line; left out of CSV rows.
    JournalRecord& Json(std::string_view key, std::string json);

    const std::vector<RecordField>& fields() const { return fields_; }

  private:
    std::vector<RecordField> fields_;
};

enum class JournalFormat { kText, kJson, kCsv };

// Text: one line a record, "key=value" separated by blanks; JSON Lines; CSV: a header of the
// first record's keys and a row a record. Nothing for no records but the CSV header given.
void WriteRecords(std::ostream& out, JournalFormat format,
                  const std::vector<JournalRecord>& records,
                  const std::vector<std::string_view>& csvKeys = {});

// Writes records one at a time as WriteRecords does, so that a long list is never held whole:
// the CSV header before the first record, or at Finish() from the keys given when none came.
class RecordWriter {
  public:
    RecordWriter(std::ostream& out, JournalFormat format,
                 std::vector<std::string_view> csvKeys = {});
    void Write(const JournalRecord& record);
    void Finish();

  private:
    void Header(const std::vector<std::string>& keys);

    std::ostream& out_;
    JournalFormat format_;
    std::vector<std::string_view> csvKeys_;
    bool started_ = false;
};

// A JSON object of the record's fields (for nested lists).
std::string JsonObjectOf(const JournalRecord& record);

}  // namespace tesuro
