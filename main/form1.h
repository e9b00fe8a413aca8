#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include "calculator/active_settings.h"
#include "calculator/display.h"
#include "main/chart_runner.h"
#include "main/compute_runner.h"
#include "main/first_start.h"
#include "settings/option_page.h"
#include "settings/settings_file.h"

namespace Ui {
class TForm1;
}

namespace tesuro {

class ChartPage;
class RulesPage;

// The history file beside a settings file: history.txt in its folder.
std::filesystem::path HistoryFileBeside(const std::filesystem::path& settingsFile);

// The Tesuro window: the calculator page and the option page. It owns the display, the
// option page and the one ActiveSettings record; its widgets only show these models.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Builds the window from its layout and runs FormCreate; an error of FormCreate is shown
    // and the window is still made.
    // `firstStart`: whether a start without a settings file asks which rules to start with
    // (first_start.h), once the window is shown.
    explicit TForm1(std::filesystem::path settingsFile = DefaultSettingsPath(),
                    FirstStart firstStart = FirstStart::DoNotAsk, QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    // The keypad.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    // The minus sign of a target (minus_key.cpp).
    void MinusKeyClick();
    // The option page.
    void Button16Click();
    void Button17Click();
    void Button18Click();

    void setVisible(bool visible) override;

    const Display& display() const { return display_; }
    const OptionPage& optionPage() const { return page_; }
    const ActiveSettings& activeSettings() const { return active_; }
    // The first start's question while it is open, or nullptr.
    FirstStartDialog* firstStartDialog() const { return firstStartDialog_; }
    // A compute request is running apart from the window.
    bool computing() const { return runner_.running(); }
    // Whether the last request's chart is still to be drawn, or being drawn.
    bool drawingChart() const { return chartRunner_.running() || pendingChart_.has_value(); }

  protected:
    bool event(QEvent* event) override;
    // A switch of the language: every text the window sets itself is set again.
    void changeEvent(QEvent* event) override;
    // With unsaved work asks 保存 / 保存しない / キャンセル first; a failed save keeps the window.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A key of the window: its button, the handler its click runs, the keys of the keyboard
    // that press it while the calculator page is shown, and whether it waits (is disabled)
    // while a request searches apart from the window.
    struct Key {
        QAbstractButton* button;
        void (TForm1::*handler)();
        std::array<int, 2> keyboardKeys;  // 0 where there is none
        bool waitsForSearch;
    };
    // The one table of the window's keys, read by the binding, the enabling and the keyboard.
    std::array<Key, 22> Keys() const;
    void BindHandlers();
    // The keypad key a key of the keyboard presses, or nullptr.
    QAbstractButton* KeypadKey(int keyboardKey) const;
    void AppendKey(const char* keyText);
    // The fresh entry after a report (fresh_entry.cpp): its option-page check box; the hook
    // each typing path calls before it types; Backspace's part, true when it cleared a report.
    void SetUpFreshEntry();
    void ShowFreshEntryTexts();
    void StartFreshEntry();
    bool ClearReportOnBackspace();
    // The minus key (minus_key.cpp): made at the end of the indicators' row. A sign is typed
    // only where a target begins (StartsTarget); ExpressionBeforeKeys is the expression keys
    // would follow (nullopt after a report that stays), SignsInPlace whether every "-" of
    // `keys` would stand where a target begins, RefuseSign shows why one is not typed.
    void SetUpMinusKey();
    void ShowMinusKeyTexts();
    std::optional<std::string> ExpressionBeforeKeys() const;
    // The expression history of earlier runs (history_file.cpp), read at start-up and
    // written after each report.
    void LoadHistory();
    void SaveHistory() const;
    // The display's context menu (result_copy.cpp): copy, enabled whatever is selected, and
    // the copy of a report whose first line names the rules and the fee plans.
    void ShowDisplayMenu(const QPoint& at);
    void CopyWithRules();
    // The window that can grow (window_growth.cpp): its check box on the rules page, and the
    // window made fixed or resizable after every apply, save and load as the setting says.
    void SetUpWindowGrowth();
    void ShowWindowGrowthTexts();
    void ShowWindowGrowth();
    int ReportsHeight() const;
    void LayOutForGrowth();
    bool SignsInPlace(const std::string& keys) const;
    void RefuseSign();
    void ShowDisplay();
    // The keys around the display (display_keys.cpp): copy, select all, Backspace, recall,
    // paste and scrolling. DisplayKey returns false for a key it leaves to others.
    void SetUpDisplayKeys();
    bool DisplayKey(const QKeyEvent& event);
    void CopyDisplay();
    void PasteKeys(QClipboard::Mode mode);
    // Types the decimal separator for its key; false for any other key.
    bool DecimalSeparatorKey(const QKeyEvent& event);
    // A request that may search for long: the keys that start a request or change the
    // settings are disabled until it ends, and a progress box shows after a moment.
    // Runs a slow request on the worker; `candidates` is its estimate, for the progress box.
    void StartCompute(const Request& request, std::int64_t candidates);
    void FinishCompute(const ComputeOutcome& outcome);
    void ShowAnswer(const Request& request, const Report& report, const Outcome& figures);
    // The last request's chart, drawn on the chart worker once the chart page is in sight.
    void DrawChartInSight();
    void EnableRequestKeys(bool enabled);
    void ShowProgress();
    // The option page's widgets into the model, and back.
    void ReadOptionPage();
    void ReadOptionPage(OptionPage& into) const;
    void ShowOptionPage();
    // The status bar (status_bar.cpp): the active rules' name and a settings problem.
    void SetUpStatusBar();
    void ShowStatus();
    QString SettingsProblemText() const;
    // The language: the one [VIEW] LANG comes to on this desktop, with the captions it gives
    // (window_language.cpp); a language radio of the rules page applies its choice at once,
    // alone; the texts the window sets itself, in the language in use.
    void SettleLanguage();
    void ChooseLanguage(int choice);
    void ShowTexts();
    // The first start (first_start.cpp): the question, and starting with its answer.
    void AskFirstStart();
    void StartWith(int answer, const std::string& unitPlan);
    // Unsaved work (main/unsaved_work.h): the settings tabs' marks, and whether any page has it.
    void WatchForUnsavedWork();
    void ShowUnsavedMarks();
    bool HasUnsavedWork() const;
    // The page just applied, saved (savedToo) or loaded.
    void RecordApplied(bool savedToo);
    void ShowCalculatorPlans();
    // Runs a change of the option page model between reading and showing its widgets; the
    // widgets show the model also when the change fails half-way.
    template <typename Change>
    void ChangeOptionPage(Change&& change);

    std::unique_ptr<Ui::TForm1> ui_;
    RulesPage* rulesPage_;       // owned by the page control
    ChartPage* chartPage_;       // owned by the page control
    QAbstractButton* minusKey_;  // a child of the calculator page
    // The calculator page's controls at the places of the designer file; and whether the
    // window can grow now.
    std::vector<std::pair<QPointer<QWidget>, QRect>> calculatorPlaces_;
    bool growing_ = false;
    std::filesystem::path settingsFile_;
    // Why the page's settings are not the ones computed with, after a failed start-up load:
    // the key that failed (none when the file could not be read).
    struct SettingsProblem {
        std::string section, key;
    };
    std::optional<SettingsProblem> settingsProblem_;
    QLabel* settingsProblemPanel_ = nullptr;  // a child of the status bar
    bool askFirstStart_ = false;              // until the window is first shown
    QPointer<FirstStartDialog> firstStartDialog_;
    Display display_;
    OptionPage page_;
    ActiveSettings active_;
    OptionPage appliedPage_;
    ActiveSettings savedActive_;
    QTimer progressDelay_;
    std::int64_t requestCandidates_ = 0;  // the running request's estimate
    std::unique_ptr<QProgressDialog> progress_;
    QPointer<QWidget> focusBeforeRequest_;
    QWidget* scrollMark_ = nullptr;  // a child of the display
    // A request's chart, not drawn until the chart page is in sight.
    struct PendingChart {
        Request request;
        Outcome figures;
        ActiveSettings settings;
    };
    std::optional<PendingChart> pendingChart_;
    // Last, so a running request and chart end before the rest of the window goes.
    ChartRunner chartRunner_;
    ComputeRunner runner_;
};

}  // namespace tesuro
