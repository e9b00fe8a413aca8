#pragma once

#include <optional>
#include <string>
#include <vector>

#include "journal/csv_table.h"

namespace tesuro {

struct ParsedFile;

// The brokers' trade histories this journal reads, by the columns of their header line.
enum class BrokerFormat { kRakuten, kSbi, kOkasan };

// The format and the index of its header record among the first records, when the records
// (decoded to UTF-8) are one of them: the header is the first record whose first cell is
// 約定日, within the first 30 records; 売買区分 marks 楽天証券's 取引履歴, a column 取引 SBI
// 証券's 約定履歴, a column 取引区分 岡三's 株式約定履歴.
struct FoundBrokerHeader {
    BrokerFormat format;
    std::size_t header;
};
std::optional<FoundBrokerHeader> FindBrokerHeader(const std::vector<CsvRecord>& records);

// Reads the cash trades of shares in the rows after the header; margin trades, funds, transfers and
// the like are skipped, each with its reason. Each row's fee tax is the tax column when the
// delivered amount adds up with it as the fee's consumption tax; a tax column that is a tax
// withheld on the gain is never taken as a cost; a row that adds up under no reading is a failure.
// A column the format needs and the header lacks raises an Error naming it. Without `account`, rows
// go into "<broker> <預り>" (e.g. "楽天証券 特定") of the kind the row's account column says.
void ParseBrokerCsv(const CsvRecord& header, BrokerFormat format, CsvReader& rows,
                    const std::optional<std::string>& account, ParsedFile& file);

}  // namespace tesuro
