// The status bar: the name of the active rules, always, and beside it the reason the file's
// settings are not the ones computed with, while there is one.
#include "main/status_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include "engine/number_text.h"
#include "main/form1.h"
#include "main/text_conversion.h"
#include "ui_form1.h"

namespace tesuro {

QString RulesName(const ActiveSettings& active) {
    // The 2003 rules charge 5 % whatever CTAX says.
    QString name =
        active.Rules.tax == TaxRules::Of2003
            ? TForm1::tr("2002年までの税制・消費税5%")
            : TForm1::tr("2014年以降の税制・消費税%1%")
                  .arg(QString::fromStdString(RateToText(active.Rules.consumptionTaxRate)));
    if (active.UNIT.Bands) {
        // A daily plan charges the one trade of a request as the day's only trade.
        name += active.UNIT.Bands->daily
                    ? TForm1::tr("・手数料表（1日定額: その日の約定1件として）")
                    : TForm1::tr("・手数料表");
    }
    return name;
}

// The problem panel takes what the name leaves; it holds the whole message, cut at the bar's
// edge, and its tooltip shows all of it.
void TForm1::SetUpStatusBar() {
    settingsProblemPanel_ = new QLabel(ui_->StatusBar1);
    settingsProblemPanel_->setObjectName(QStringLiteral("SettingsProblem"));
    settingsProblemPanel_->setTextFormat(Qt::PlainText);
    settingsProblemPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui_->StatusBar1->addWidget(settingsProblemPanel_, 1);
    ui_->StatusBar1->addWidget(ui_->StatusPanel1, 1);
    settingsProblemPanel_->hide();
}

QString TForm1::SettingsProblemText() const {
    if (!settingsProblem_) {
        return {};
    }
    if (settingsProblem_->key.empty()) {
        return tr("設定ファイルを読み込めません: 組み込みの設定で計算します");
    }
    return tr("設定ファイルの [%1] %2 を読めません: 組み込みの設定で計算します")
        .arg(ToQString(settingsProblem_->section), ToQString(settingsProblem_->key));
}

// The smallest size the name is drawn at, to fit a long one (an English one) on the bar.
constexpr int kSmallestNamePixels = 9;
constexpr int kBarMargins = 4;

void TForm1::ShowStatus() {
    const QString name = RulesName(active_);
    QFont font = this->font();
    const int room = ui_->StatusBar1->width() - kBarMargins;
    while (QFontMetrics(font).horizontalAdvance(name) > room &&
           font.pixelSize() > kSmallestNamePixels) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    ui_->StatusPanel1->setFont(font == this->font() ? QFont() : font);
    ui_->StatusPanel1->setText(name);
    const bool problem = settingsProblem_.has_value();
    settingsProblemPanel_->setText(SettingsProblemText());
    settingsProblemPanel_->setToolTip(SettingsProblemText());
    if (problem == settingsProblemPanel_->isVisibleTo(this)) {
        return;
    }
    // Alone the name spans the bar; beside a problem it takes only its own width.
    QStatusBar& bar = *ui_->StatusBar1;
    bar.removeWidget(ui_->StatusPanel1);
    bar.addWidget(ui_->StatusPanel1, problem ? 0 : 1);
    ui_->StatusPanel1->show();
    settingsProblemPanel_->setVisible(problem);
}

}  // namespace tesuro
