// The display's context menu: コピー copies the selection or, with nothing selected, the whole
// display, as Ctrl+C does; 規則と手数料を付けてコピー copies a report with a first line naming
// the rules and each shown schedule's fees, so that a pasted result says what produced it.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <memory>

#include "calculator/rule_set_words.h"
#include "engine/fee_plan_examples.h"
#include "main/display_memo.h"
#include "main/fee_plan_names.h"
#include "main/form1.h"
#include "main/status_bar.h"
#include "main/text_conversion.h"
#include "ui_form1.h"

namespace tesuro {
namespace {

// A schedule's fees as the page gives them: its published plan's name, its table, or its
// minimum, rate and maximum ("-1" for none).
QString FeesText(const std::string& bands, const std::string& min, const std::string& rate,
                 const std::string& max) {
    if (!bands.empty()) {
        for (const FeePlanExample& plan : FeePlanExamples()) {
            if (plan.text == bands) {
                return FeePlanName(plan.name);
            }
        }
        return ToQString(bands);
    }
    const auto bound = [](const std::string& text) {
        return text == "-1" ? TForm1::tr("なし") : TForm1::tr("%1円").arg(ToQString(text));
    };
    return TForm1::tr("最低 %1・率 %2%・最大 %3")
        .arg(bound(min), rate == "-1" ? TForm1::tr("定額") : ToQString(rate), bound(max));
}

}  // namespace

void TForm1::ShowDisplayMenu(const QPoint& at) {
    std::unique_ptr<QMenu> menu(ui_->Memo1->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-copy")) {
            action->setEnabled(!ui_->Memo1->text().isEmpty());
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { CopyDisplay(); });
        }
    }
    QAction* withRules = menu->addAction(tr("規則と手数料を付けてコピー"));
    withRules->setObjectName(QStringLiteral("CopyWithRules"));
    withRules->setEnabled(!display_.typing() && !display_.text().empty());
    connect(withRules, &QAction::triggered, this, [this] { CopyWithRules(); });
    menu->exec(ui_->Memo1->viewport()->mapToGlobal(at));
}

void TForm1::CopyWithRules() {
    const RuleSetWords& words = WordsOf(active_.Rules.tax, active_.language);
    QString line = RulesName(active_);
    const OptionPage& page = appliedPage_;
    if (active_.UseUnit) {
        line += QStringLiteral(" / ") + ToQString(std::string(words.unitName)) +
                QStringLiteral(": ") + FeesText(page.UnitBands, page.Edit1, page.Edit2, page.Edit3);
    }
    if (active_.UseMini) {
        line += QStringLiteral(" / ") + ToQString(std::string(words.miniName)) +
                QStringLiteral(": ") + FeesText(page.MiniBands, page.Edit4, page.Edit5, page.Edit6);
    }
    QGuiApplication::clipboard()->setText(line + QLatin1Char('\n') + ui_->Memo1->text());
}

}  // namespace tesuro
