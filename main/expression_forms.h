#pragma once

#include <QString>

class QWidget;

namespace tesuro {

// The five forms an expression takes, each with an example, as one tooltip text.
QString ExpressionFormsText();

// Shows the forms for a moment at the display, as a tooltip: the answer to an expression
// that selects no calculation, which otherwise does nothing.
// `why`, when given, is a line above the forms saying why they show.
void ShowExpressionForms(QWidget& display, const QString& why = QString());

}  // namespace tesuro
