/*
 * Converts between the option table's texts and the ActiveSettings members. StoreSetting parses a
 * field's text by its kind and writes it through the field's accessor, and SettingText turns the
 * active value back into the page's text. Two cached orderings give the sequences that
 * ApplySettings and the settings file walk. ChoiceIndex serves choices, preferences and switches,
 * and NotAChoice builds their failure message from the same word list.
 */
#include "settings/option_fields.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// Takes one pointer per table row and sorts them by the given key. std::sort is not stable, so the
// result is fixed only while the keys are distinct, as both order columns of the table are.
template <typename Order>
OptionFieldOrder Sorted(Order order) {
    OptionFieldOrder fields;
    for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
        fields[i] = &kOptionFields[i];
    }
    std::sort(fields.begin(), fields.end(),
              [&](const OptionField* a, const OptionField* b) { return order(*a) < order(*b); });
    return fields;
}

}  // namespace

// Joins the non-empty words with " / ": TickGrid gives "1 / STD / TOPIX500", and TaxRules drops
// its empty third word to give "2003 / 2014".
Error NotAChoice(const OptionField& field, std::string_view text) {
    std::string words;
    for (const std::string_view word : field.words) {
        if (!word.empty()) {
            words += words.empty() ? "" : " / ";
            words += word;
        }
    }
    const std::string quoted = "'" + QuotedText(text) + "'";
    return Error(ErrorKind::NotANumber, quoted + " は " + words + " のどれでもありません",
                 quoted + " is none of " + words);
}

const OptionFieldOrder& FieldsInApplyOrder() {
    // Built once, on the first call, and shared by every later call.
    static const OptionFieldOrder fields =
        Sorted([](const OptionField& f) { return f.applyOrder; });
    return fields;
}

const OptionFieldOrder& FieldsInFileOrder() {
    static const OptionFieldOrder fields = Sorted([](const OptionField& f) { return f.fileOrder; });
    return fields;
}

int ChoiceIndex(const OptionField& field, std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // The four-iterator std::equal also demands equal lengths, and only A to Z are folded, so "
    // std " matches "STD" (TickGrid index 1) while "ST" matches nothing.
    auto same = [](std::string_view word, std::string_view typed) {
        return std::equal(word.begin(), word.end(), typed.begin(), typed.end(), [](char a, char b) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
    };
    // Empty words are skipped, so an empty text never picks an unused third slot; the first
    // matching word wins.
    for (std::size_t i = 0; i < field.words.size(); ++i) {
        if (!field.words[i].empty() && same(field.words[i], trimmed)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void StoreSetting(const OptionField& field, std::string_view text, ActiveSettings& active) {
    switch (field.kind) {
        case FieldKind::Money:
            field.money(active) = MoneyFromText(text);
            break;
        case FieldKind::Rate:
            field.rate(active) = RateFromText(text);
            break;
        case FieldKind::Percent: {
            const double rate = RateFromText(text);
            // Written as a negation so that a NaN, which fails both comparisons, is refused too.
            if (!(rate >= 0.0 && rate <= 100.0)) {
                throw NotAFloat(text);
            }
            field.rate(active) = rate;
            break;
        }
        case FieldKind::Table:
            try {
                field.table(active) = ChargeableFeeTableFromText(text);
            } catch (const FeeTableError& e) {
                // Rethrows the table error with its place: the Japanese message names the schedule
                // and the row, and the English one names unit or mini shares by the field's
                // section.
                const std::string row = std::to_string(e.row());
                throw e.At(
                    std::string(field.schedule) + " " + row + "行目",
                    (field.section == "MINI" ? "mini shares, row " : "unit shares, row ") + row);
            }
            break;
        case FieldKind::Choice: {
            const int index = ChoiceIndex(field, text);
            if (index < 0) {
                throw NotAChoice(field, text);
            }
            field.choose(active, index);
            break;
        }
        case FieldKind::Preference: {
            const int index = ChoiceIndex(field, text);
            // An unknown text, an empty one included, stores the last index: ViewLanguage given
            // "fr" stores 2, whose word is empty.
            field.choose(active, index < 0 ? static_cast<int>(field.words.size()) - 1 : index);
            break;
        }
        case FieldKind::Switch: {
            // Any word but the two fails, as a choice's does: "00", "false" or "2" once kept
            // the rule on without a word.
            const int index = ChoiceIndex(field, text);
            if (index < 0) {
                throw NotAChoice(field, text);
            }
            // Index 0 is the word "1", so "1" leaves the flag set and "0" (index 1) clears it.
            field.flag(active) = index == 0;
            break;
        }
        case FieldKind::Flag:
            // A check box has no text; the bool overload below stores it.
            break;
    }
}

void StoreSetting(const OptionField& field, bool checked, ActiveSettings& active) {
    if (field.kind == FieldKind::Flag) {
        field.flag(active) = checked;
    }
}

std::string SettingText(const OptionField& field, const ActiveSettings& active) {
    // The accessors hand out references for storing; here they are only read.
    ActiveSettings& read = const_cast<ActiveSettings&>(active);
    switch (field.kind) {
        case FieldKind::Money:
            return MoneyToText(field.money(read));
        case FieldKind::Rate:
        case FieldKind::Percent:
            return RateToText(field.rate(read));
        case FieldKind::Table: {
            const std::optional<FeeTable>& table = field.table(read);
            // An absent table reads back as the empty text, the form a table field uses for none.
            return table ? FeeTableText(*table) : std::string();
        }
        case FieldKind::Choice:
        case FieldKind::Preference:
            return std::string(field.words[static_cast<std::size_t>(field.chosen(active))]);
        case FieldKind::Flag:
        case FieldKind::Switch:
            return field.flag(read) ? "1" : "0";
    }
    return {};
}

}  // namespace tesuro
