/*
 * Builds journal records as ordered key, kind and value fields and renders them as text lines,
 * JSON Lines or CSV rows. Each JournalRecord setter stores its value already rendered as a string,
 * and the field's Kind decides how it is quoted in each format. RecordWriter holds only the
 * stream, the format, fallback CSV keys and a started flag, so records go through Write one at a
 * time in order, then Finish once. The CSV header comes from the first written record's non-JSON
 * keys, or at Finish from the given keys when nothing was written.
 */
#include "cli/journal_records.h"

#include <ostream>

#include "cli/record_text.h"
#include "engine/spreadsheet_cell.h"
#include "engine/wide_int.h"

namespace tesuro {

JournalRecord& JournalRecord::Text(std::string_view key, std::string_view text) {
    fields_.push_back({std::string(key), RecordField::Kind::kText, std::string(text)});
    return *this;
}

JournalRecord& JournalRecord::Integer(std::string_view key, std::int64_t value) {
    fields_.push_back({std::string(key), RecordField::Kind::kInteger, std::to_string(value)});
    return *this;
}

// The whole yen is widened to Int128 before scaling by Money::kRawPerYen, so the raw amount is not
// formed in int64.
JournalRecord& JournalRecord::Yen(std::string_view key, std::int64_t yen) {
    fields_.push_back({std::string(key), RecordField::Kind::kDecimal,
                       DecimalYen(Int128(yen) * Money::kRawPerYen)});
    return *this;
}

JournalRecord& JournalRecord::Price(std::string_view key, Money price) {
    fields_.push_back({std::string(key), RecordField::Kind::kDecimal, DecimalYen(price.raw)});
    return *this;
}

JournalRecord& JournalRecord::Null(std::string_view key) {
    fields_.push_back({std::string(key), RecordField::Kind::kNull, ""});
    return *this;
}

JournalRecord& JournalRecord::Json(std::string_view key, std::string json) {
    fields_.push_back({std::string(key), RecordField::Kind::kJson, std::move(json)});
    return *this;
}

std::string JsonObjectOf(const JournalRecord& record) {
    std::string text = "{";
    for (const RecordField& f : record.fields()) {
        // A size above one means a field follows the opening brace, so commas fall only between
        // fields; an empty record gives "{}".
        if (text.size() > 1) {
            text += ',';
        }
        text += JsonString(f.key);
        text += ':';
        switch (f.kind) {
            // Decimal yen goes out as a JSON string, which keeps the exact digits rather than a
            // JSON number.
            case RecordField::Kind::kText:
            case RecordField::Kind::kDecimal:
                text += JsonString(f.value);
                break;
            // Integer and Json values are already JSON text and go in unquoted.
            case RecordField::Kind::kInteger:
            case RecordField::Kind::kJson:
                text += f.value;
                break;
            case RecordField::Kind::kNull:
                text += "null";
                break;
        }
    }
    return text + "}";
}

namespace {

// A text value with blanks, "=" or a quote is quoted as a JSON string, so a line splits back.
std::string TextValue(const RecordField& f) {
    if (f.kind == RecordField::Kind::kNull) {
        return "-";
    }
    if (f.kind == RecordField::Kind::kJson) {
        return f.value;
    }
    // The checks and the output both use ValidUtf8's result, not the raw value; an empty value is
    // quoted, so the field still shows something after "=".
    const std::string valid = ValidUtf8(f.value);
    if (valid.empty() || valid.find_first_of(" \t=\"\\") != std::string::npos ||
        valid.find_first_of("\r\n") != std::string::npos) {
        return JsonString(valid);
    }
    return valid;
}

}  // namespace

RecordWriter::RecordWriter(std::ostream& out, JournalFormat format,
                           std::vector<std::string_view> csvKeys)
    : out_(out), format_(format), csvKeys_(std::move(csvKeys)) {}

void RecordWriter::Header(const std::vector<std::string>& keys) {
    std::string line;
    for (const std::string& key : keys) {
        // The first key gets no leading comma, and each key passes through CsvCell like any row
        // cell.
        line += (line.empty() ? "" : ",") + CsvCell(key);
    }
    // An empty key list writes no header line at all, not even a blank one.
    if (!keys.empty()) {
        out_ << line << '\n';
    }
}

void RecordWriter::Write(const JournalRecord& record) {
    // The header is written once, from this first record, and skips kJson fields just as the rows
    // do, so header and cells line up.
    if (format_ == JournalFormat::kCsv && !started_) {
        std::vector<std::string> keys;
        for (const RecordField& f : record.fields()) {
            if (f.kind != RecordField::Kind::kJson) {
                keys.push_back(f.key);
            }
        }
        Header(keys);
    }
    // Once set, Finish writes no fallback header, even when the first record was the only one.
    started_ = true;
    std::string line;
    switch (format_) {
        case JournalFormat::kJson:
            line = JsonObjectOf(record);
            break;
        case JournalFormat::kCsv: {
            bool first = true;
            for (const RecordField& f : record.fields()) {
                if (f.kind == RecordField::Kind::kJson) {
                    continue;
                }
                line += first ? "" : ",";
                first = false;
                // A text that a spreadsheet would run is written inert; numbers stay numbers.
                line +=
                    CsvCell(f.kind == RecordField::Kind::kText ? InertCellText(f.value) : f.value);
            }
            break;
        }
        case JournalFormat::kText:
            for (const RecordField& f : record.fields()) {
                // Unlike CSV, text lines keep kJson fields, written as their raw JSON.
                line += line.empty() ? "" : " ";
                line += f.key + "=" + TextValue(f);
            }
            break;
    }
    out_ << line << '\n';
}

void RecordWriter::Finish() {
    // With no records written, CSV output still gets the header from csvKeys_; setting started_
    // keeps a second Finish from repeating it.
    if (format_ == JournalFormat::kCsv && !started_) {
        Header(std::vector<std::string>(csvKeys_.begin(), csvKeys_.end()));
    }
    started_ = true;
}

void WriteRecords(std::ostream& out, JournalFormat format,
                  const std::vector<JournalRecord>& records,
                  const std::vector<std::string_view>& csvKeys) {
    RecordWriter writer(out, format, csvKeys);
    for (const JournalRecord& record : records) {
        writer.Write(record);
    }
    writer.Finish();
}

}  // namespace tesuro
