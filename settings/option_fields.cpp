#include "settings/option_fields.h"

#include <algorithm>

#include "engine/number_text.h"

namespace tesuro {
namespace {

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

const OptionFieldOrder& FieldsInApplyOrder() {
    static const OptionFieldOrder fields =
        Sorted([](const OptionField& f) { return f.applyOrder; });
    return fields;
}

const OptionFieldOrder& FieldsInFileOrder() {
    static const OptionFieldOrder fields = Sorted([](const OptionField& f) { return f.fileOrder; });
    return fields;
}

int ChoiceIndex(const OptionField& field, std::string_view text) {
    for (std::size_t i = 0; i < field.words.size(); ++i) {
        if (!field.words[i].empty() && field.words[i] == text) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void StoreSetting(const OptionField& field, std::string_view text, ActiveSettings& active) {
    switch (field.kind) {
        case FieldKind::Money:
            field.money(active) = MoneyFromText(text);
            break;
        case FieldKind::Rate:
            field.rate(active) = RateFromText(text);
            break;
        case FieldKind::Table:
            field.table(active) = FeeTableFromText(text);
            break;
        case FieldKind::Choice:
            field.choose(active, ChoiceIndex(field, text));
            break;
        case FieldKind::Flag:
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
            return RateToText(field.rate(read));
        case FieldKind::Table: {
            const std::optional<FeeTable>& table = field.table(read);
            return table ? FeeTableText(*table) : std::string();
        }
        case FieldKind::Choice:
            return std::string(field.words[static_cast<std::size_t>(field.chosen(active))]);
        case FieldKind::Flag:
            return field.flag(read) ? "1" : "0";
    }
    return {};
}

}  // namespace tesuro
