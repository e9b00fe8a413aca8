#pragma once

#include <QFont>

class QWidget;

namespace tesuro {

// The window's fonts and tab strip. A style sheet on the whole window said the same, but Qt
// matched its rules against every control as it was polished: a third of the start-up.

// The Japanese gothic at 12 pixels, the font of every control that does not say otherwise.
// Set on the window before its controls are built, they take it as they are made.
QFont WindowFont();

// The fixed font on the display and the keypad, larger type on the labels that have it, and
// the tab strip's room around its captions.
void StyleControls(QWidget& window);

}  // namespace tesuro
