// A fresh entry after a report: with [CALC] FRESH on, the first key that types after a
// report starts a new expression, and Backspace after a report clears the display.
#include <QCheckBox>

#include "main/form1.h"
#include "ui_form1.h"

namespace tesuro {

// Below the option page's keys, where the page has room; the window shows and reads it by its
// name like every check box of the page.
void TForm1::SetUpFreshEntry() {
    auto* box = new QCheckBox(ui_->TabSheet2);
    box->setObjectName(QStringLiteral("FreshEntry"));
    box->setGeometry(16, 392, 209, 17);
    box->setFont(ui_->CheckBox1->font());
    ShowFreshEntryTexts();
}

void TForm1::ShowFreshEntryTexts() {
    if (auto* box = ui_->TabSheet2->findChild<QCheckBox*>(QStringLiteral("FreshEntry"))) {
        box->setText(tr("計算後は新しい式"));
        box->setToolTip(tr("結果の表示中に数字・「/」を押すか貼り付けると、新しい式を始めます"));
    }
}

void TForm1::StartFreshEntry() {
    if (active_.FreshEntry && !display_.typing()) {
        display_.Clear();
        ShowDisplay();
    }
}

bool TForm1::ClearReportOnBackspace() {
    if (!active_.FreshEntry || display_.typing()) {
        return false;
    }
    display_.Clear();
    ShowDisplay();
    return true;
}

}  // namespace tesuro
