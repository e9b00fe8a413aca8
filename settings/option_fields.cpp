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

void StoreSetting(const OptionField& field, std::string_view text, ActiveSettings& active) {
    switch (field.kind) {
        case FieldKind::Money:
            (active.*field.schedule).*field.bound = MoneyFromText(text);
            break;
        case FieldKind::Rate:
            (active.*field.schedule).Rate = RateFromText(text);
            break;
        case FieldKind::Flag:
            break;
    }
}

void StoreSetting(const OptionField& field, bool checked, ActiveSettings& active) {
    if (field.kind == FieldKind::Flag) {
        active.*field.flag = checked;
    }
}

std::string SettingText(const OptionField& field, const ActiveSettings& active) {
    switch (field.kind) {
        case FieldKind::Money:
            return MoneyToText((active.*field.schedule).*field.bound);
        case FieldKind::Rate:
            return RateToText((active.*field.schedule).Rate);
        case FieldKind::Flag:
            return active.*field.flag ? "1" : "0";
    }
    return {};
}

}  // namespace tesuro
