#include "cli/record_text.h"

#include <limits>

#include <cstdint>

#include "engine/number_text.h"

namespace tesuro {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the sequence a lead byte starts, and the range its second byte must lie in;
// 0 for a byte that starts none.
struct Lead {
    std::size_t length;
    unsigned char low, high;
};

Lead LeadOf(unsigned char b) {
    if (b < 0x80)
        return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};  // not overlong
    if (b == 0xED)
        return {3, 0x80, 0x9F};  // no surrogates
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};  // not overlong
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};  // up to U+10FFFF
    return {0, 0, 0};
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Lead lead = LeadOf(static_cast<unsigned char>(text[i]));
        if (lead.length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < lead.length && i + k < text.size(); ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            const unsigned char low = k == 1 ? lead.low : 0x80;
            const unsigned char high = k == 1 ? lead.high : 0xBF;
            if (b < low || b > high) {
                break;
            }
        }
        if (k == lead.length) {
            out.append(text.substr(i, k));
        } else {
            out += kReplacement;  // the valid start of a sequence, as one character
        }
        i += k;
    }
    return out;
}

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : ValidUtf8(text)) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    out += "\\u00";
                    out += kHex[b >> 4];
                    out += kHex[b & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// The text with each control character but the line breaks (C0 and DEL, and the C1 controls
// U+0080 to U+009F) replaced by U+FFFD: a sheet or a terminal shows no cell with a raw NUL or
// an escape sequence. `text` is valid UTF-8, so a C1 control is always "\xC2" and one byte.
std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool c0 = (b < 0x20 && b != '\n' && b != '\r') || b == 0x7F;
        const bool c1 =
            b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c0 || c1) {
            out += kReplacement;
            i += c1 ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string CsvCell(std::string_view text) {
    const std::string valid = WithoutControls(ValidUtf8(text));
    const bool quoted = valid.find_first_of(",\"\r\n") != std::string::npos ||
                        (!valid.empty() && (valid.front() == ' ' || valid.back() == ' '));
    if (!quoted) {
        return valid;
    }
    std::string out = "\"";
    for (const char c : valid) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

std::string DecimalYen(Int128 raw) {
    return RawYenText(raw, '.');
}

std::string DecimalRate(double rate) {
    // The separator is the only character of a rate text that is not a digit, a sign or
    // the exponent's "E" (or one of "NAN", "INF"): swapping it back is exact.
    std::string text = RateToText(rate);
    const char separator = DecimalSeparator();
    if (separator != '.') {
        for (char& c : text) {
            if (c == separator) {
                c = '.';
            }
        }
    }
    return text;
}

std::string_view CalculationName(Calculation calculation) {
    switch (calculation) {
        case Calculation::PurchaseCost:
            return "purchase_cost";
        case Calculation::GrossProceeds:
            return "gross_proceeds";
        case Calculation::PriceForRate:
            return "price_for_rate";
        case Calculation::PriceForAmount:
            return "price_for_amount";
        case Calculation::CapitalGain:
            return "capital_gain";
    }
    return "";
}

std::string_view TaxRulesName(TaxRules rules) {
    return rules == TaxRules::Of2003 ? "2003" : "2014";
}

std::string_view TickGridName(TickGrid grid) {
    switch (grid) {
        case TickGrid::OneYen:
            return "one_yen";
        case TickGrid::Standard:
            return "standard";
        case TickGrid::Topix500:
            return "topix500";
    }
    return "";
}

std::string ConsumptionTaxRateText(const TradingRules& rules) {
    return rules.tax == TaxRules::Of2003 ? std::string("5") : DecimalRate(rules.consumptionTaxRate);
}

std::vector<std::pair<std::string_view, std::string_view>> NamedFields(const Request& r) {
    switch (r.calculation) {
        case Calculation::PurchaseCost:
        case Calculation::GrossProceeds:
            return {{"price", r.price}, {"quantity", r.quantity}};
        case Calculation::PriceForRate:
            return {{"buy_price", r.price}, {"quantity", r.quantity}, {"rate", r.target}};
        case Calculation::PriceForAmount:
            return {{"buy_price", r.price}, {"quantity", r.quantity}, {"amount", r.target}};
        case Calculation::CapitalGain:
            return {{"buy_price", r.price}, {"sell_price", r.sellPrice}, {"quantity", r.quantity}};
    }
    return {};
}

std::optional<std::string> TargetGainText(const TargetGain& gain) {
    const std::optional<Money> money = MoneyOf(gain);
    if (!money) {
        return std::nullopt;
    }
    return DecimalYen(money->raw);
}

}  // namespace tesuro
