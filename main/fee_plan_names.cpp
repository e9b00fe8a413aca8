#include "main/fee_plan_names.h"

#include <QCoreApplication>

namespace tesuro {
namespace {

// The engine's plan names, for the translation's sources; the engine holds the plans.
[[maybe_unused]] const char* const kPlanNames[] = {
    QT_TRANSLATE_NOOP("tesuro::FeePlanExamples", "手数料なし（2026年）"),
    QT_TRANSLATE_NOOP("tesuro::FeePlanExamples", "約定ごと・段階制・税込（2026年）"),
    QT_TRANSLATE_NOOP("tesuro::FeePlanExamples", "1日定額・刻みと上限・税込（2026年）"),
    QT_TRANSLATE_NOOP("tesuro::FeePlanExamples", "対面・率＋定額・最低あり・税込（2026年）"),
};

}  // namespace

QString FeePlanName(std::string_view name) {
    const QByteArray source(name.data(), static_cast<qsizetype>(name.size()));
    return QCoreApplication::translate("tesuro::FeePlanExamples", source.constData());
}

}  // namespace tesuro
