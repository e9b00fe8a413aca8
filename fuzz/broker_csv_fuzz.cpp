// The brokers' trade histories on arbitrary bytes (decoded as CP932 unless they are UTF-8):
// reading never crashes, and every row read is a cash trade whose delivered amount added up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error.h"
#include "fuzz/check.h"
#include "journal/import_file.h"

namespace {

// The header lines of each format, so that the fuzzer starts inside the row reader.
constexpr std::string_view kHeaders[] = {
    "約定日,受渡日,銘柄コード,銘柄名,市場名称,口座区分,取引区分,売買区分,信用区分,弁済期限,"
    "数量［株］,単価［円］,手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n",
    "約定日,銘柄,銘柄コード,市場,取引,期限,預り,課税,約定数量,約定単価,手数料/諸経費等,税額,"
    "受渡日,受渡金額/決済損益\n",
    "株式約定履歴\n約定日,銘柄コード,銘柄名,市場,取引区分,預り,課税,約定数量,約定単価,"
    "手数料/諸経費等,税額,受渡日,受渡金額,決済損益\n",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesuro;
    if (size == 0) {
        return 0;
    }
    // The first byte picks a header to put before the rest, or none.
    const std::size_t pick = data[0] % 4;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (pick < 3) {
        input = std::string(kHeaders[pick]) + input;
    }
    ParsedFile file;
    try {
        file = ParseImportFile(input, std::nullopt);
    } catch (const Error&) {
        return 0;
    }
    for (const ImportRow& row : file.rows) {
        const EntryDraft& d = row.draft;
        FUZZ_CHECK(d.kind == EntryKind::kBuy || d.kind == EntryKind::kSell);
        FUZZ_CHECK(d.fee.has_value() && d.feeTax.has_value());
        FUZZ_CHECK(d.settle.has_value());
        FUZZ_CHECK(row.line >= 1);
    }
    return 0;
}
