#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/option_page.h"
#include "settings/settings_file.h"

class QComboBox;
class QPushButton;

namespace tesuro {

// Whether the window asks, when it starts without a settings file, which rules to start with.
// Only the program asks; a window made for a test or a picture starts as it always did.
enum class FirstStart { Ask, DoNotAsk };

// The built-in page (the defaults key's), the captions being `page`'s.
OptionPage BuiltInPage(OptionPage page);

// "Tesuro — はじめに": asks how to start. Its result is an Answer; closing it otherwise
// (Escape, the close button) rejects it.
class FirstStartDialog : public QDialog {
    Q_OBJECT

  public:
    enum Answer { kTodaysRules = 2, kBuiltInRules = 3 };

    explicit FirstStartDialog(QWidget* parent);

    // The UNIT plan chosen among the engine's published plans, as a fee table text.
    std::string unitPlan() const;
    QPushButton* todaysRulesKey() const { return todaysRules_; }
    QPushButton* builtInRulesKey() const { return builtInRules_; }
    QComboBox* unitPlanChoice() const { return plans_; }

  private:
    QComboBox* plans_;
    QPushButton* todaysRules_;
    QPushButton* builtInRules_;
};

}  // namespace tesuro
