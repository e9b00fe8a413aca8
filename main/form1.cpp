#include "main/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <utility>
#include <variant>

#include "calculator/compute.h"
#include "calculator/outcome.h"
#include "calculator/request.h"
#include "engine/fees.h"
#include "journal/journal_path.h"
#include "main/accessible_names.h"
#include "main/caption_fit.h"
#include "main/chart_page.h"
#include "main/decimal_separator.h"
#include "main/edit_limit.h"
#include "main/error_box.h"
#include "main/expression_forms.h"
#include "main/fee_edit_notes.h"
#include "main/journal_store.h"
#include "main/journal_tab.h"
#include "main/progress_box.h"
#include "main/question_box.h"
#include "main/rules_page.h"
#include "main/text_conversion.h"
#include "main/unsaved_work.h"
#include "main/window_hints.h"
#include "main/window_style.h"
#include "settings/option_fields.h"
#include "ui_form1.h"

namespace tesuro {
namespace {

// Sets none of a choice's radios. Auto-exclusive radios keep one set, so the exclusivity is
// lifted while each is cleared.
void ShowNoChoice(QWidget& form, const QString& name) {
    for (int i = 0;; ++i) {
        auto* radio = form.findChild<QRadioButton*>(name + QString::number(i));
        if (radio == nullptr) {
            return;
        }
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// A switch shown as a check box that, checked, turns its rule off ("NISAは手数料なし"). The
// text stays as the file had it while the box says the same, so a save keeps it.
bool SwitchBoxChecked(const OptionField& field, const std::string& text) {
    ActiveSettings scratch;
    try {
        StoreSetting(field, text, scratch);
    } catch (const Error&) {
        return false;  // a text the file held that reads as neither: kept until the box changes
    }
    return !field.flag(scratch);
}
std::string SwitchTextOfBox(const OptionField& field, const std::string& text, bool checked) {
    if (SwitchBoxChecked(field, text) == checked) {
        return text;
    }
    return checked ? "0" : "1";
}

// The display model ends its lines with CR LF; the widget takes plain line breaks.
QString ForWidget(std::string_view text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

const OptionField& LanguageField() {
    for (const OptionField& field : kOptionFields) {
        if (field.control == "ViewLanguage") {
            return field;
        }
    }
    return kOptionFields.back();
}

// A request that has not answered within this time shows the progress box.
constexpr int kProgressDelayMs = 300;

// Calls a function when the scope ends, also when it ends by an exception.
template <typename Function>
class AtScopeEnd {
  public:
    explicit AtScopeEnd(Function function) : function_(std::move(function)) {}
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;
    ~AtScopeEnd() { function_(); }

  private:
    Function function_;
};

}  // namespace

TForm1::TForm1(std::filesystem::path settingsFile, FirstStart firstStart, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), settingsFile_(std::move(settingsFile)) {
    setFont(WindowFont());
    ui_->setupUi(this);
    StyleControls(*this);
    // The caption is the original program's, whatever the version.
    setWindowTitle(QStringLiteral("Tesuro? ver. 0.3"));
    // A fixed single border with the system menu and the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(269, 435);
    move(192, 104);
    ui_->PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    SetUpStatusBar();
    rulesPage_ = new RulesPage(ui_->PageControl1);
    ui_->PageControl1->insertTab(2, rulesPage_, QStringLiteral("rules"));
    chartPage_ = new ChartPage(ui_->PageControl1);
    ui_->PageControl1->insertTab(3, chartPage_, QStringLiteral("chart"));
    connect(chartPage_, &ChartPage::wanted, this, &TForm1::DrawChartInSight);
    // Every edit of a setting holds no more than the settings file can give back.
    for (const OptionField& field : kOptionFields) {
        if (auto* edit = findChild<QLineEdit*>(ToQString(field.control))) {
            LimitToStorableBytes(edit);
        }
    }
    SetUpFreshEntry();
    SetUpMinusKey();
    SetUpWindowGrowth();
    AddFeeEditNotes(*this);
    BindHandlers();
    SetUpDisplayKeys();
    AddJournalTab(*this, *ui_->PageControl1, DefaultJournalPath());
    NameControls(*ui_);
    ui_->Memo1->setToolTip(ExpressionFormsText());
    ui_->Button15->setToolTip(ExpressionFormsText());
    for (int choice = 0;; ++choice) {
        auto* radio =
            rulesPage_->findChild<QRadioButton*>(QStringLiteral("ViewLanguage%1").arg(choice));
        if (radio == nullptr) {
            break;
        }
        connect(radio, &QRadioButton::clicked, this,
                [this, choice] { RunReportingErrors([&] { ChooseLanguage(choice); }); });
    }
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(kProgressDelayMs);
    connect(&progressDelay_, &QTimer::timeout, this, [this] { ShowProgress(); });

    UseSystemDecimalSeparator();
    askFirstStart_ = firstStart == FirstStart::Ask && !SettingsFileExists(settingsFile_);
    RunReportingErrors([this] { FormCreate(); });
    LoadHistory();
    // A start-up that could not read the file computes with the built-in settings: the page
    // then holds the file's texts, and neither counts as unsaved work.
    RecordApplied(true);
    WatchForUnsavedWork();
}

TForm1::~TForm1() = default;

std::array<TForm1::Key, 22> TForm1::Keys() const {
    constexpr bool kWaits = true;
    return {{
        {ui_->Button1, &TForm1::Button1Click, {Qt::Key_1}, kWaits},
        {ui_->Button2, &TForm1::Button2Click, {Qt::Key_2}, kWaits},
        {ui_->Button3, &TForm1::Button3Click, {Qt::Key_3}, kWaits},
        {ui_->Button4, &TForm1::Button4Click, {Qt::Key_4}, kWaits},
        {ui_->Button5, &TForm1::Button5Click, {Qt::Key_5}, kWaits},
        {ui_->Button6, &TForm1::Button6Click, {Qt::Key_6}, kWaits},
        {ui_->Button7, &TForm1::Button7Click, {Qt::Key_7}, kWaits},
        {ui_->Button8, &TForm1::Button8Click, {Qt::Key_8}, kWaits},
        {ui_->Button9, &TForm1::Button9Click, {Qt::Key_9}, kWaits},
        {ui_->Button10, &TForm1::Button10Click, {Qt::Key_0}, kWaits},
        {ui_->Button11, &TForm1::Button11Click, {}, kWaits},
        {ui_->Button12, &TForm1::Button12Click, {}, kWaits},
        {ui_->Button13, &TForm1::Button13Click, {Qt::Key_Escape}, kWaits},
        {ui_->Button14, &TForm1::Button14Click, {Qt::Key_Slash}, kWaits},
        {ui_->Button15, &TForm1::Button15Click, {Qt::Key_Return, Qt::Key_Enter}, kWaits},
        {minusKey_, &TForm1::MinusKeyClick, {Qt::Key_Minus}, kWaits},
        // The option page, and the rules page's keys bound to the same handlers. The
        // defaults change only the page, so they stay at hand during a search.
        {ui_->Button16, &TForm1::Button16Click, {}, kWaits},
        {ui_->Button17, &TForm1::Button17Click, {}, !kWaits},
        {ui_->Button18, &TForm1::Button18Click, {}, kWaits},
        {rulesPage_->applyKey(), &TForm1::Button16Click, {}, kWaits},
        {rulesPage_->defaultsKey(), &TForm1::Button17Click, {}, !kWaits},
        {rulesPage_->saveKey(), &TForm1::Button18Click, {}, kWaits},
    }};
}

void TForm1::BindHandlers() {
    for (const Key& key : Keys()) {
        // Qt's widget code is built without exception support, so an error must not unwind
        // through it: it is shown where the signal enters the window.
        connect(key.button, &QAbstractButton::clicked, this,
                [this, handler = key.handler] { RunReportingErrors([&] { (this->*handler)(); }); });
    }
}

void TForm1::FormCreate() {
    display_.Clear();
    ShowDisplay();
    ChangeOptionPage([this] {
        ClearEdits(page_);
        try {
            LoadSettings(settingsFile_, page_, active_);
        } catch (const SettingsFileError& e) {
            // Until the page is applied or saved, the status bar says what is computed with.
            settingsProblem_ = SettingsProblem{e.section, e.key};
            throw;
        }
    });
}

void TForm1::Button1Click() {
    AppendKey("1");
}
void TForm1::Button2Click() {
    AppendKey("2");
}
void TForm1::Button3Click() {
    AppendKey("3");
}
void TForm1::Button4Click() {
    AppendKey("4");
}
void TForm1::Button5Click() {
    AppendKey("5");
}
void TForm1::Button6Click() {
    AppendKey("6");
}
void TForm1::Button7Click() {
    AppendKey("7");
}
void TForm1::Button8Click() {
    AppendKey("8");
}
void TForm1::Button9Click() {
    AppendKey("9");
}
void TForm1::Button10Click() {
    AppendKey("0");
}
void TForm1::Button11Click() {
    AppendKey("00");
}
void TForm1::Button12Click() {
    AppendKey("000");
}
void TForm1::Button14Click() {
    AppendKey("/");
}

void TForm1::Button13Click() {
    display_.Clear();
    ShowDisplay();
}

void TForm1::Button15Click() {
    if (runner_.running()) {
        return;
    }
    const std::optional<Request> request = ParseRequest(display_.text());
    if (!request) {
        ShowExpressionForms(*ui_->Memo1);
        return;
    }
    const ComputeCost cost = CostOf(*request, active_, ChartWanted::No);
    if (!cost.fast) {
        StartCompute(*request, cost.candidates);
        return;
    }
    const Computed computed = Compute(*request, active_, ChartWanted::No);
    ShowAnswer(*request, computed.report, computed.outcome);
}

// The report is painted before any figure of the chart is computed: the chart costs many times
// the report. It is drawn on the chart worker once the chart page is in sight, at once when it
// is already; the next request's chart cancels it. A request without a chart (a purchase cost,
// gross proceeds) leaves the last one in place.
void TForm1::ShowAnswer(const Request& request, const Report& report, const Outcome& figures) {
    display_.ShowReport(report);
    ShowDisplay();
    SaveHistory();
    if (std::holds_alternative<TradeOutcome>(figures.figures)) {
        return;
    }
    ui_->Memo1->repaint();
    chartRunner_.Cancel();
    pendingChart_ = PendingChart{request, figures, active_};
    DrawChartInSight();
}

void TForm1::DrawChartInSight() {
    if (!pendingChart_ || !chartPage_->InSight()) {
        return;
    }
    PendingChart pending = std::move(*pendingChart_);
    pendingChart_.reset();
    chartRunner_.Start(
        std::move(pending.figures), std::move(pending.settings),
        [this, request = std::move(pending.request)](const std::optional<NetGainChart>& chart) {
            if (chart) {
                chartPage_->Show(request, *chart);
            }
        });
}

void TForm1::StartCompute(const Request& request, std::int64_t candidates) {
    requestCandidates_ = candidates;
    runner_.Start(request, active_,
                  [this](const ComputeOutcome& outcome) { FinishCompute(outcome); });
    focusBeforeRequest_ = focusWidget();
    setFocus();  // the keyboard still reaches the window, whose keys now do nothing
    EnableRequestKeys(false);
    progressDelay_.start();
}

// Runs from the event loop: an error here must not unwind into it.
void TForm1::FinishCompute(const ComputeOutcome& outcome) {
    progressDelay_.stop();
    progress_.reset();
    EnableRequestKeys(true);
    if (focusBeforeRequest_ != nullptr && focusBeforeRequest_->isEnabled()) {
        focusBeforeRequest_->setFocus();
    }
    RunReportingErrors([&] {
        switch (outcome.kind) {
            case ComputeOutcome::Kind::Report:
                ShowAnswer(outcome.request, *outcome.report, *outcome.figures);
                break;
            case ComputeOutcome::Kind::Failed:
                ShowErrorBox(outcome.message);
                break;
            case ComputeOutcome::Kind::Cancelled:
                break;
        }
    });
}

void TForm1::EnableRequestKeys(bool enabled) {
    for (const Key& key : Keys()) {
        if (key.waitsForSearch) {
            key.button->setEnabled(enabled);
        }
    }
}

// Modeless, so the window moves and repaints; its 中止 key, Escape or closing it cancel.
void TForm1::ShowProgress() {
    progress_ = std::make_unique<ProgressBox>(
        requestCandidates_, [this] { return runner_.examined(); }, this);
    connect(progress_.get(), &QProgressDialog::canceled, this, [this] { runner_.Cancel(); });
    connect(progress_.get(), &QDialog::finished, this, [this] { runner_.Cancel(); });
    progress_->show();
}

void TForm1::Button16Click() {
    ChangeOptionPage([this] {
        ApplySettings(page_, active_);
        settingsProblem_.reset();
        RecordApplied(false);
    });
}

void TForm1::Button17Click() {
    ChangeOptionPage([this] { FillDefaults(page_); });
}

void TForm1::Button18Click() {
    ChangeOptionPage([this] {
        SaveSettings(settingsFile_, page_, active_);
        settingsProblem_.reset();
        RecordApplied(true);
    });
}

void TForm1::AppendKey(const char* keyText) {
    StartFreshEntry();
    display_.Append(keyText);
    ui_->Memo1->append(QString::fromUtf8(keyText));
}

void TForm1::ShowDisplay() {
    const std::string& text = display_.text();
    ui_->Memo1->setText(ForWidget(text),
                        ForWidget(std::string_view(text).substr(0, display_.caret())).size());
}

// A field without a widget of its name keeps the model's value. A choice is a radio button
// per word, named by the control and the word's index.
void TForm1::ReadOptionPage() {
    ReadOptionPage(page_);
}

void TForm1::ReadOptionPage(OptionPage& into) const {
    for (const OptionField& field : kOptionFields) {
        const QString name = ToQString(field.control);
        if (field.kind == FieldKind::Choice) {
            for (std::size_t i = 0; i < field.words.size(); ++i) {
                const auto* radio = findChild<QRadioButton*>(name + QString::number(i));
                if (radio != nullptr && radio->isChecked()) {
                    into.*field.text = std::string(field.words[i]);
                }
            }
        } else if (field.kind == FieldKind::Switch) {
            if (const auto* box = findChild<QCheckBox*>(name)) {
                into.*field.text = SwitchTextOfBox(field, into.*field.text, box->isChecked());
            }
        } else if (field.text != nullptr) {
            if (const auto* edit = findChild<QLineEdit*>(name)) {
                into.*field.text = ToString(edit->text());
            }
        } else if (const auto* box = findChild<QCheckBox*>(name)) {
            into.*field.checked = box->isChecked();
        }
    }
}

void TForm1::ShowOptionPage() {
    for (const OptionField& field : kOptionFields) {
        const QString name = ToQString(field.control);
        if (field.kind == FieldKind::Choice) {
            const int index = ChoiceIndex(field, page_.*field.text);
            if (auto* radio = findChild<QRadioButton*>(name + QString::number(index))) {
                radio->setChecked(true);
            } else {
                // A text the file held that names no choice: no radio is set, so reading the
                // page keeps the text and a save writes it back as it was.
                ShowNoChoice(*this, name);
            }
        } else if (field.kind == FieldKind::Switch) {
            if (auto* box = findChild<QCheckBox*>(name)) {
                box->setChecked(SwitchBoxChecked(field, page_.*field.text));
            }
        } else if (field.text != nullptr) {
            if (auto* edit = findChild<QLineEdit*>(name)) {
                edit->setText(ToQString(page_.*field.text));
            }
        } else if (auto* box = findChild<QCheckBox*>(name)) {
            box->setChecked(page_.*field.checked);
        }
    }
    ui_->CheckBox3->setText(ToQString(page_.CheckBox3Caption));
    ui_->CheckBox4->setText(ToQString(page_.CheckBox4Caption));
    ui_->StaticText13->setText(ToQString(page_.StaticText13));
    ui_->StaticText14->setText(ToQString(page_.StaticText14));
    FitCaptionsWhenShown(*this, {ui_->TabSheet2, rulesPage_});
    ShowStatus();
}

template <typename Change>
void TForm1::ChangeOptionPage(Change&& change) {
    ReadOptionPage();
    const AtScopeEnd show([this] {
        SettleLanguage();
        ShowWindowGrowth();
        ShowOptionPage();
        NameIndicators(*ui_);
        ShowUnsavedMarks();
    });
    change();
}

// The choice is applied alone: the page's other edits stay as they are, applied or not.
void TForm1::ChooseLanguage(int choice) {
    const OptionField& field = LanguageField();
    if (choice < 0 || choice >= int(field.words.size())) {
        return;
    }
    ChangeOptionPage([&] {
        const std::string word(field.words[std::size_t(choice)]);
        page_.*field.text = word;
        appliedPage_.*field.text = word;
        field.choose(active_, choice);
    });
}

void TForm1::RecordApplied(bool savedToo) {
    appliedPage_ = page_;
    if (savedToo) {
        savedActive_ = active_;
    }
    ShowMaxFeeWarning(*this, active_);
    ShowCalculatorPlans();
}

// A new journal account starts with the plan the calculator charges by.
void TForm1::ShowCalculatorPlans() {
    auto* journal = findChild<JournalTab*>();
    if (journal == nullptr) {
        return;
    }
    std::string taxable;
    try {
        if (const std::optional<FeeTable> plan = PlanOfSchedule(active_.UNIT)) {
            taxable = FeeTableText(*plan);
        }
    } catch (const Error&) {
        taxable.clear();  // a rate the 2014 rules cannot read: no plan to offer
    }
    const bool nisaFree =
        active_.Rules.tax == TaxRules::Of2014 && !active_.Rules.nisaPaysCommission;
    journal->store().SetCalculatorPlans({taxable, nisaFree ? std::string("*:0") : taxable});
}

void TForm1::WatchForUnsavedWork() {
    const auto changed = [this] { ShowUnsavedMarks(); };
    for (const OptionField& field : kOptionFields) {
        const QString name = ToQString(field.control);
        for (auto* edit : findChildren<QLineEdit*>(name)) {
            connect(edit, &QLineEdit::textChanged, this, changed);
        }
        for (auto* button : findChildren<QAbstractButton*>()) {
            const QString at = button->objectName();
            if (at == name ||
                (at.startsWith(name) && at.size() == name.size() + 1 && at.back().isDigit())) {
                connect(button, &QAbstractButton::toggled, this, changed);
            }
        }
    }
    ShowUnsavedMarks();
}

void TForm1::ShowUnsavedMarks() {
    OptionPage onWidgets = page_;
    ReadOptionPage(onWidgets);
    const SettingsState state{onWidgets, appliedPage_, active_, savedActive_};
    QTabWidget* pages = ui_->PageControl1;
    for (int i = 0; i < pages->count(); ++i) {
        const QWidget* page = pages->widget(i);
        pages->setTabText(i, MarkedTabText(pages->tabText(i), PageHasUnsavedWork(*page, state)));
    }
}

bool TForm1::HasUnsavedWork() const {
    OptionPage onWidgets = page_;
    ReadOptionPage(onWidgets);
    const SettingsState state{onWidgets, appliedPage_, active_, savedActive_};
    const QTabWidget* pages = ui_->PageControl1;
    for (int i = 0; i < pages->count(); ++i) {
        if (PageHasUnsavedWork(*pages->widget(i), state)) {
            return true;
        }
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!HasUnsavedWork()) {
        QWidget::closeEvent(event);
        return;
    }
    enum Answer { kSave, kDiscard, kCancel };
    const int answer = AskQuestion(this, tr("設定の変更を保存していません。保存しますか？"),
                                   {tr("保存"), tr("保存しない"), tr("キャンセル")}, kCancel);
    bool close = answer == kDiscard;
    if (answer == kSave) {
        RunReportingErrors([&] {
            Button18Click();
            close = true;
        });
    }
    if (close) {
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}

// Qt writes the frame hints as it shows the window; ours go right after, before the window
// manager gets to the map request.
void TForm1::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible) {
        AskForAFixedFrame(*this);
        if (std::exchange(askFirstStart_, false)) {
            // Once the window is up: the question is modal to it.
            QTimer::singleShot(0, this, [this] { AskFirstStart(); });
        }
    }
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        UseSystemDecimalSeparator();
    }
    return QWidget::event(event);
}

// While the calculator page is shown, the keys of the keyboard press the keys of the keypad.
// Keys an edit takes never arrive here.
void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool calculatorPage = ui_->PageControl1->currentWidget() == ui_->TabSheet1;
    if (calculatorPage && DisplayKey(*event)) {
        return;
    }
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
    QAbstractButton* key = nullptr;
    if (plain && calculatorPage) {
        key = KeypadKey(event->key());
    }
    if (key == nullptr && plain && calculatorPage && DecimalSeparatorKey(*event)) {
        return;
    }
    if (key == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    key->click();
}

QAbstractButton* TForm1::KeypadKey(int keyboardKey) const {
    for (const Key& key : Keys()) {
        for (const int code : key.keyboardKeys) {
            if (code != 0 && code == keyboardKey) {
                return key.button;
            }
        }
    }
    return nullptr;
}

}  // namespace tesuro
