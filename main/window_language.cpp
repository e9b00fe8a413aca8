// The window's language: [VIEW] LANG resolved against the desktop's language after every
// apply, save and load, the rules page's radios that apply a choice at once, and the texts the
// window sets itself, set again when the language changes.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTabBar>

#include "calculator/rule_set_words.h"
#include "main/accessible_names.h"
#include "main/caption_fit.h"
#include "main/expression_forms.h"
#include "main/fee_edit_notes.h"
#include "main/form1.h"
#include "main/rules_page.h"
#include "main/text_conversion.h"
#include "main/translations.h"
#include "ui_form1.h"

namespace tesuro {
namespace {

// An indicator's caption in another language: one whose flags are both off keeps the caption
// it had, a word of the language before.
std::string InLanguage(const std::string& caption, Language before, Language after) {
    for (const TaxRules rules : {TaxRules::Of2003, TaxRules::Of2014}) {
        const RuleSetWords& from = WordsOf(rules, before);
        const RuleSetWords& to = WordsOf(rules, after);
        const std::pair<std::string_view, std::string_view> words[] = {
            {from.bothSchedulesCaption, to.bothSchedulesCaption},
            {from.unitCaption, to.unitCaption},
            {from.miniCaption, to.miniCaption},
            {from.bothRegimesCaption, to.bothRegimesCaption},
            {from.firstName, to.firstName},
            {from.secondName, to.secondName},
        };
        for (const auto& [word, translated] : words) {
            if (caption == word) {
                return std::string(translated);
            }
        }
    }
    return caption;
}

}  // namespace

void TForm1::SettleLanguage() {
    const Language before = active_.language;
    ResolveLanguage(active_, DesktopLanguage());
    // The captions were given in the language the settings had before.
    if (active_.language != before) {
        page_.StaticText13 = InLanguage(page_.StaticText13, before, active_.language);
        page_.StaticText14 = InLanguage(page_.StaticText14, before, active_.language);
        ShowCaptions(page_, active_);
    }
    UseLanguage(active_.language);
}

void TForm1::ShowTexts() {
    ui_->retranslateUi(this);
    NameControls(*ui_);
    ui_->Memo1->setToolTip(ExpressionFormsText());
    ui_->Button15->setToolTip(ExpressionFormsText());
    ShowFeeEditNoteTexts(*this);
    ShowFreshEntryTexts();
    ShowMinusKeyTexts();
    ShowWindowGrowthTexts();
    // The captions the settings give, which the layout's texts do not hold.
    ui_->CheckBox3->setText(ToQString(page_.CheckBox3Caption));
    ui_->CheckBox4->setText(ToQString(page_.CheckBox4Caption));
    ui_->StaticText13->setText(ToQString(page_.StaticText13));
    ui_->StaticText14->setText(ToQString(page_.StaticText14));
    NameIndicators(*ui_);
    FitCaptionsWhenShown(*this, {ui_->TabSheet2, rulesPage_});
    ShowStatus();
    // Qt names the tab strip's scroll keys once, when it makes them.
    for (auto* key : ui_->PageControl1->tabBar()->findChildren<QAbstractButton*>()) {
        if (key->objectName() == QLatin1String("ScrollLeftButton")) {
            key->setAccessibleName(QTabBar::tr("Scroll Left"));
        } else if (key->objectName() == QLatin1String("ScrollRightButton")) {
            key->setAccessibleName(QTabBar::tr("Scroll Right"));
        }
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ShowTexts();
    }
    QWidget::changeEvent(event);
}

}  // namespace tesuro
