#pragma once

namespace Ui {
class TForm1;
}

namespace tesuro {

// Names the controls whose own text does not say what they are, so a screen reader walking
// the Tab order reads each option edit by its group and label: "単位株式 最低手数料".
void NameControls(Ui::TForm1& ui);

// The indicators are named by what they show and its current text; run after each change of
// the option page.
void NameIndicators(Ui::TForm1& ui);

}  // namespace tesuro
