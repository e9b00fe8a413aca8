#pragma once

#include <initializer_list>

class QWidget;

namespace tesuro {

// The option and rules pages' captions that their text does not fit (a longer English one, or
// a rule set's regime name) get the room they need: a label takes it from the edit to its
// right, the regime check boxes from the space around them. Every other time the controls
// keep the layout's geometry, to which each call first returns them.
void FitCaptions(QWidget& window);

// FitCaptions now when one of the pages holding the captions is visible, else when one of them
// is next shown: measuring the captions costs the start-up a first use of their fonts, for
// pages seldom shown first.
void FitCaptionsWhenShown(QWidget& window, std::initializer_list<QWidget*> pages);

}  // namespace tesuro
