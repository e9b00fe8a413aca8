// The minus sign of a target: a stop-loss rate ("500/1000/-5") or a loss amount
// ("500/1000/0/-50000"). It is typed only where a target begins; anywhere else the key, the
// keyboard's "-" and a paste are refused with the expression forms, never dropped.
#include <QPushButton>

#include "calculator/request.h"
#include "main/expression_forms.h"
#include "main/form1.h"
#include "ui_form1.h"

namespace tesuro {

// At the end of the indicators' row, the one place the fixed page has left beside the keypad.
void TForm1::SetUpMinusKey() {
    minusKey_ = new QPushButton(QStringLiteral("−"), ui_->TabSheet1);
    minusKey_->setObjectName(QStringLiteral("MinusKey"));
    minusKey_->setGeometry(228, 184, 16, 24);
    minusKey_->setFont(ui_->Button14->font());
    QWidget::setTabOrder(ui_->Button15, minusKey_);
    ShowMinusKeyTexts();
}

void TForm1::ShowMinusKeyTexts() {
    minusKey_->setAccessibleName(tr("マイナス"));
    minusKey_->setToolTip(tr("目標（利率・金額）の符号　例 500/1000/-5"));
}

std::optional<std::string> TForm1::ExpressionBeforeKeys() const {
    if (display_.typing()) {
        return display_.text();
    }
    if (active_.FreshEntry) {
        return std::string();
    }
    return std::nullopt;
}

bool TForm1::SignsInPlace(const std::string& keys) const {
    const std::optional<std::string> before = ExpressionBeforeKeys();
    for (std::size_t i = keys.find('-'); i != std::string::npos; i = keys.find('-', i + 1)) {
        if (!before || !StartsTarget(*before + keys.substr(0, i))) {
            return false;
        }
    }
    return true;
}

void TForm1::RefuseSign() {
    ShowExpressionForms(*ui_->Memo1, tr("「-」は目標（利率・金額）の先頭にだけ入力できます"));
}

void TForm1::MinusKeyClick() {
    if (SignsInPlace("-")) {
        AppendKey("-");
    } else {
        RefuseSign();
    }
}

}  // namespace tesuro
