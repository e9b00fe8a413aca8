/*
 * Builds the translatable list of calculation forms and shows it as a timed tooltip under the
 * display, with an optional reason line above the list.
 */
#include "main/expression_forms.h"

#include <QCoreApplication>
#include <QToolTip>
#include <QWidget>

namespace tesuro {
namespace {

// How long the tooltip stays, in milliseconds, given as QToolTip's display time.
constexpr int kShownMs = 4000;

}  // namespace

QString ExpressionFormsText() {
    return QCoreApplication::translate("tesuro::ExpressionForms",
                                       "計算の形式（/ で区切る）\n"
                                       "購入費用: 単価/株数　例 500/1000\n"
                                       "粗売却益: 0/0/単価/株数　例 0/0/600/1000\n"
                                       "目標利率の売却単価: 買値/株数/利率　例 500/1000/10\n"
                                       "目標金額の売却単価: 買値/株数/0/金額　例 500/1000/0/50000\n"
                                       "損切りの売却単価: 買値/株数/-利率　例 500/1000/-5\n"
                                       "譲渡益: 買値/0/売値/株数　例 500/0/600/1000");
}

void ShowExpressionForms(QWidget& display, const QString& why) {
    const QString text =
        why.isEmpty() ? ExpressionFormsText() : why + QLatin1Char('\n') + ExpressionFormsText();
    // The display's bottom-left corner is mapped to global coordinates because QToolTip places
    // tips on the screen. The empty rect ties the tip to no area of the widget.
    QToolTip::showText(display.mapToGlobal(QPoint(0, display.height())), text, &display, QRect(),
                       kShownMs);
}

}  // namespace tesuro
