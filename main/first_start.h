#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/option_page.h"

class QComboBox;
class QPushButton;

namespace tesuro {

// Whether the window asks, when it starts without a settings file, which rules to start with.
// Only the program asks; a window made for a test or a picture starts as it always did.
enum class FirstStart { Ask, DoNotAsk };

// Whether anything is at the settings file's path (a link to nothing too, or a file that
// cannot be read): the window asks only where there is nothing.
bool SettingsFileExists(const std::filesystem::path& file);

// The page of today's rules: the built-in page with the 2014 rules at 10 %, the ordinary tick
// grid, NISA without commission, the UNIT schedule charging `unitPlan` (a fee table text), the
// MINI schedule not shown, both regimes shown and a fresh entry after a report. The captions
// are `page`'s.
OptionPage TodaysRulesPage(OptionPage page, std::string_view unitPlan);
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
