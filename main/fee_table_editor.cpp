/*
 * A modal dialog that edits a fee table as rows of cells, plus a step line and the plan's items
 * (minimum, maximum, tax included, daily), and previews the charge for a trial amount. Every edit
 * runs Check, which marks the cells, asks JudgeCells for the engine's verdict, sets the text that
 * tableText and acceptable return and enables OK. Check ends in UpdatePreview, which prices the
 * trial amount from the accepted text. AddRow, RemoveRow, SortRows and LoadExample never change
 * the grid in place: each reads cells(), changes the FeeTableCells and rebuilds the whole grid
 * through ShowCells. loaded_ holds the cells as last loaded, so PickExample can ask before
 * replacing edits.
 */
#include "main/fee_table_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/error.h"
#include "engine/fee_plan_examples.h"
#include "engine/fees.h"
#include "engine/number_text.h"
#include "main/fee_plan_names.h"
#include "main/question_box.h"
#include "main/text_conversion.h"
#include "settings/ini_file.h"

namespace tesuro {
namespace {

// A cell that is not a number shows so at once, with the reason as its tool tip.
void Mark(QLineEdit* edit, const QString& problem) {
    // An empty problem clears the colour and tool tip; any other text sets both.
    const bool bad = !problem.isEmpty();
    edit->setProperty("invalid", bad);
    edit->setStyleSheet(bad ? QStringLiteral("background: #ffc8c8;") : QString());
    edit->setToolTip(problem);
}

// A right-aligned line edit owned by parent; ShowCells gives row cells numbered object names such
// as "Upper0".
QLineEdit* Cell(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessibleName);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Plain text, so a caption is never read as rich text.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The rows' area is never smaller than this.
constexpr int kRowsMinimumHeight = 150;

}  // namespace

const std::vector<FeeTableExample>& FeeTableExamples() {
    // Built once on the first call. Item 0 is the empty table with text "", followed by the
    // engine's plans in their order; the combo box puts a placeholder before these, so its index
    // is always one more than the example's.
    static const std::vector<FeeTableExample> examples = [] {
        std::vector<FeeTableExample> list{
            {QT_TRANSLATE_NOOP("tesuro::FeePlanExamples", "空の表"), ""}};
        // The engine's texts are string literals, so their data ends in a NUL.
        for (const FeePlanExample& plan : FeePlanExamples()) {
            list.push_back({plan.name.data(), plan.text.data()});
        }
        return list;
    }();
    return examples;
}

// tax and rate are kept only for the preview; an empty rate limits what UpdatePreview can show.
FeeTableEditor::FeeTableEditor(const QString& title, const QString& tableText, TaxRules tax,
                               std::optional<double> rate, QWidget* parent)
    : QDialog(parent), tax_(tax), rate_(rate) {
    setObjectName(QStringLiteral("FeeTableEditor"));
    setAttribute(Qt::WA_WindowPropagation);  // the window's fonts
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);

    auto* exampleLine = new QHBoxLayout;
    auto* exampleLabel = Caption(tr("例から始める"), this);
    examples_ = new QComboBox(this);
    examples_->setObjectName(QStringLiteral("Examples"));
    examples_->addItem(tr("（選ぶ）"));
    for (const FeeTableExample& example : FeeTableExamples()) {
        examples_->addItem(FeePlanName(example.name));
    }
    examples_->setAccessibleName(exampleLabel->text());
    exampleLabel->setBuddy(examples_);
    exampleLine->addWidget(exampleLabel);
    exampleLine->addWidget(examples_, 1);
    layout->addLayout(exampleLine);
    // activated comes only from a user's choice. The placeholder item 0 does nothing, and item n
    // loads example n - 1.
    connect(examples_, &QComboBox::activated, this, [this](int item) {
        if (item > 0) {
            PickExample(item - 1);
        }
    });

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    // The scroll area takes no focus, so Tab goes from cell to cell.
    scroll_->setFocusPolicy(Qt::NoFocus);
    rowsArea_ = new QWidget;
    rowsGrid_ = new QGridLayout(rowsArea_);
    rowsGrid_->setContentsMargins(2, 2, 2, 2);
    rowsGrid_->setSpacing(2);
    scroll_->setWidget(rowsArea_);
    scroll_->setMinimumHeight(kRowsMinimumHeight);
    layout->addWidget(scroll_, 1);

    addRow_ = new QPushButton(tr("行を追加"), this);
    addRow_->setObjectName(QStringLiteral("AddRow"));
    // Not auto-default, so pressing Enter in a cell does not add a row.
    addRow_->setAutoDefault(false);
    connect(addRow_, &QPushButton::clicked, this, [this] { AddRow(); });
    layout->addWidget(addRow_, 0, Qt::AlignLeft);

    auto* stepLine = new QHBoxLayout;
    useStep_ = new QCheckBox(tr("以降"), this);
    useStep_->setObjectName(QStringLiteral("UseStep"));
    stepSize_ = Cell(this, "StepSize", tr("以降 何円ごとに"));
    stepFee_ = Cell(this, "StepFee", tr("以降 何円ずつ加える"));
    stepLine->addWidget(useStep_);
    stepLine->addWidget(stepSize_, 1);
    stepLine->addWidget(Caption(tr("円ごとに"), this));
    stepLine->addWidget(stepFee_, 1);
    stepLine->addWidget(Caption(tr("円"), this));
    layout->addLayout(stepLine);
    // Every control that changes the table reruns Check.
    connect(useStep_, &QCheckBox::toggled, this, [this] { Check(); });
    connect(stepSize_, &QLineEdit::textChanged, this, [this] { Check(); });
    connect(stepFee_, &QLineEdit::textChanged, this, [this] { Check(); });

    // The plan's own items: its minimum and maximum charge, and whether its charges include
    // the consumption tax.
    auto* bounds = new QGridLayout;
    bounds->setHorizontalSpacing(4);
    bounds->setVerticalSpacing(2);
    // Captures bounds and this by reference, so it is used only while the constructor runs.
    const auto boundLine = [&](int line, const QString& caption, const char* name) {
        auto* label = Caption(caption, this);
        QLineEdit* edit = Cell(this, name, tr("表の%1").arg(caption));
        edit->setPlaceholderText(tr("なし"));
        label->setBuddy(edit);
        bounds->addWidget(label, line, 0);
        bounds->addWidget(edit, line, 1);
        bounds->addWidget(Caption(tr("円"), this), line, 2);
        connect(edit, &QLineEdit::textChanged, this, [this] { Check(); });
        return edit;
    };
    minCharge_ = boundLine(0, tr("最低手数料"), "MinCharge");
    maxCharge_ = boundLine(1, tr("最大手数料"), "MaxCharge");
    taxIncluded_ = new QCheckBox(tr("税込"), this);
    taxIncluded_->setObjectName(QStringLiteral("TaxIncluded"));
    taxIncluded_->setAccessibleName(tr("表の手数料は税込"));
    bounds->addWidget(taxIncluded_, 0, 3);
    daily_ = new QCheckBox(tr("1日定額"), this);
    daily_->setObjectName(QStringLiteral("Daily"));
    daily_->setAccessibleName(tr("1日の約定代金の合計で手数料を決める"));
    daily_->setToolTip(daily_->accessibleName());
    bounds->addWidget(daily_, 1, 3);
    bounds->setColumnStretch(1, 1);
    layout->addLayout(bounds);
    connect(taxIncluded_, &QCheckBox::toggled, this, [this] { Check(); });
    connect(daily_, &QCheckBox::toggled, this, [this] { Check(); });

    auto* previewLine = new QHBoxLayout;
    auto* amountLabel = Caption(tr("試算 約定代金"), this);
    amount_ = Cell(this, "PreviewAmount", amountLabel->text());
    amountLabel->setBuddy(amount_);
    // A starting trial amount, so the preview shows a charge from the first.
    amount_->setText(QStringLiteral("500000"));
    previewLine->addWidget(amountLabel);
    previewLine->addWidget(amount_, 1);
    previewLine->addWidget(Caption(tr("円"), this));
    layout->addLayout(previewLine);
    connect(amount_, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    preview_ = Caption(QString(), this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(preview_);

    problem_ = Caption(QString(), this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(problem_);
    auto* note = Caption(tr("表があるとき option ページの最低・率・最大は使いません"
                            "（表の最低・最大・税込は表が持ちます）。"
                            "約定代金が空の行は上限なし（最後の行だけ）。"),
                         this);
    note->setWordWrap(true);
    layout->addWidget(note);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);

    // FeeTableFromText signals a text it cannot read with Error; Check, run by ShowCells, then
    // marks the cells that are wrong.
    try {
        ShowCells(CellsOfTable(FeeTableFromText(tableText.toStdString())));
    } catch (const Error&) {
        // A text the settings could not read (kept on the page as the file had it): its rows
        // as typed, the cells in error marked, so it can be mended rather than typed again.
        ShowCells(CellsOfText(tableText));
    }
    // The loaded cells are the baseline PickExample compares against, so an unedited table is
    // replaced without a question.
    loaded_ = cells();
    // Only a starting size; FitRows grows it to the rows once the dialog is shown.
    resize(360, 420);
}

void FeeTableEditor::showEvent(QShowEvent* event) {
    // FitRows runs after showing, when the dialog has a screen and a layout to measure.
    QDialog::showEvent(event);
    FitRows();
}

QString FeeTableEditor::tableText() const {
    // The canonical text from the last Check. It is empty both for the empty table and while the
    // cells are not acceptable, so acceptable() tells the two apart.
    return text_;
}

bool FeeTableEditor::acceptable() const {
    return acceptable_;
}

FeeTableCells FeeTableEditor::cells() const {
    FeeTableCells cells;
    for (const RowEdits& row : rowEdits_) {
        // The texts are taken as typed, untrimmed; the readers and checks trim where they need to.
        cells.rows.push_back({row.upper->text(), row.fixed->text(), row.rate->text()});
    }
    cells.useStep = useStep_->isChecked();
    cells.stepSize = stepSize_->text();
    cells.stepFee = stepFee_->text();
    cells.taxIncluded = taxIncluded_->isChecked();
    cells.daily = daily_->isChecked();
    cells.minCharge = minCharge_->text();
    cells.maxCharge = maxCharge_->text();
    return cells;
}

void FeeTableEditor::ShowCells(const FeeTableCells& cells) {
    // The old cells may be the sender of the signal that runs this (a row's 削除, an upper's
    // editing end): they go once the signal is done, nameless and hidden until then.
    rowEdits_.clear();
    // Takes every item, the headers and the stretch row included, so the grid is rebuilt from row
    // 0.
    while (QLayoutItem* item = rowsGrid_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        delete item;
    }
    // The headers also end the row cells' accessible names, after the row's number.
    const QString headers[] = {tr("約定代金（以下）"), tr("定額（円）"), tr("率（％）")};
    for (int column = 0; column < 3; ++column) {
        rowsGrid_->addWidget(Caption(headers[column], rowsArea_), 0, column, Qt::AlignCenter);
    }
    for (std::size_t i = 0; i < cells.rows.size(); ++i) {
        const int index = static_cast<int>(i);
        const QString line = tr("%1行目 ").arg(index + 1);
        const QByteArray n = QByteArray::number(index);
        RowEdits row{Cell(rowsArea_, ("Upper" + n).constData(), line + headers[0]),
                     Cell(rowsArea_, ("Fixed" + n).constData(), line + headers[1]),
                     Cell(rowsArea_, ("Rate" + n).constData(), line + headers[2]),
                     new QPushButton(tr("削除"), rowsArea_)};
        row.upper->setPlaceholderText(tr("上限なし"));
        row.upper->setText(cells.rows[i].upper);
        row.fixed->setText(cells.rows[i].fixed);
        row.rate->setText(cells.rows[i].rate);
        row.remove->setObjectName(QStringLiteral("Remove") + QString::number(index));
        row.remove->setAccessibleName(tr("%1行目 を削除").arg(index + 1));
        row.remove->setAutoDefault(false);
        rowsGrid_->addWidget(row.upper, index + 1, 0);
        rowsGrid_->addWidget(row.fixed, index + 1, 1);
        rowsGrid_->addWidget(row.rate, index + 1, 2);
        rowsGrid_->addWidget(row.remove, index + 1, 3);
        // Shown now, not when the layout gets to it, so a new row takes the focus at once.
        for (QWidget* cell : {static_cast<QWidget*>(row.upper), static_cast<QWidget*>(row.fixed),
                              static_cast<QWidget*>(row.rate), static_cast<QWidget*>(row.remove)}) {
            cell->show();
        }
        for (QLineEdit* edit : {row.upper, row.fixed, row.rate}) {
            connect(edit, &QLineEdit::textChanged, this, [this] { Check(); });
        }
        connect(row.upper, &QLineEdit::editingFinished, this, [this] { SortRows(); });
        // The index is captured by value; it stays right because any change of rows rebuilds the
        // grid with new buttons.
        connect(row.remove, &QPushButton::clicked, this, [this, index] { RemoveRow(index); });
        rowEdits_.push_back(row);
    }
    // The stretch below the last row keeps the rows at the top of the area.
    rowsGrid_->setRowStretch(static_cast<int>(cells.rows.size()) + 1, 1);
    {
        // Blocked so each setChecked or setText here does not run its own Check; the single Check
        // at the end covers them all.
        const QSignalBlocker blockStep(useStep_);
        const QSignalBlocker blockMark(taxIncluded_);
        const QSignalBlocker blockDaily(daily_);
        const QSignalBlocker blockMin(minCharge_);
        const QSignalBlocker blockMax(maxCharge_);
        useStep_->setChecked(cells.useStep);
        taxIncluded_->setChecked(cells.taxIncluded);
        daily_->setChecked(cells.daily);
        minCharge_->setText(cells.minCharge);
        maxCharge_->setText(cells.maxCharge);
    }
    stepSize_->setText(cells.stepSize);
    stepFee_->setText(cells.stepFee);
    // Newly made widgets join the tab order at its end, so the chain is set again after each
    // rebuild.
    ChainTabOrder();
    Check();
}

// Tab runs from the examples box through each row's four cells, then the remaining controls. The
// minimum, tax included, maximum and daily order follows the two lines of the bounds grid.
void FeeTableEditor::ChainTabOrder() {
    QWidget* previous = examples_;
    for (const RowEdits& row : rowEdits_) {
        for (QWidget* next : {static_cast<QWidget*>(row.upper), static_cast<QWidget*>(row.fixed),
                              static_cast<QWidget*>(row.rate), static_cast<QWidget*>(row.remove)}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    for (QWidget* next : {static_cast<QWidget*>(addRow_), static_cast<QWidget*>(useStep_),
                          static_cast<QWidget*>(stepSize_), static_cast<QWidget*>(stepFee_),
                          static_cast<QWidget*>(minCharge_), static_cast<QWidget*>(taxIncluded_),
                          static_cast<QWidget*>(maxCharge_), static_cast<QWidget*>(daily_),
                          static_cast<QWidget*>(amount_),
                          static_cast<QWidget*>(buttons_->button(QDialogButtonBox::Ok)),
                          static_cast<QWidget*>(buttons_->button(QDialogButtonBox::Cancel))}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void FeeTableEditor::AddRow() {
    FeeTableCells now = cells();
    // A new row goes before a last row without an upper, which must stay last.
    auto at = now.rows.end();
    // With uppers "100000" and "", the new row goes in at index 1 and the unbounded row stays
    // last.
    if (!now.rows.empty() && now.rows.back().upper.trimmed().isEmpty()) {
        --at;
    }
    const auto added = now.rows.insert(at, FeeRowCells{});
    const int index = static_cast<int>(added - now.rows.begin());
    ShowCells(now);
    // The new row has no charge yet, so Check has already marked it; the focus goes to its upper.
    rowEdits_[static_cast<std::size_t>(index)].upper->setFocus();
}

void FeeTableEditor::RemoveRow(int index) {
    FeeTableCells now = cells();
    // An index past the rows does nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= now.rows.size()) {
        return;
    }
    now.rows.erase(now.rows.begin() + index);
    ShowCells(now);
    // The focus goes to the row that took the removed row's place, or to the new last row when the
    // last was removed, and to the add button when no rows remain.
    if (!rowEdits_.empty()) {
        rowEdits_[std::min(static_cast<std::size_t>(index), rowEdits_.size() - 1)]
            .upper->setFocus();
    } else {
        addRow_->setFocus();
    }
}

void FeeTableEditor::LoadExample(int index) {
    const auto& examples = FeeTableExamples();
    if (index < 0 || static_cast<std::size_t>(index) >= examples.size()) {
        return;
    }
    {
        // Setting the index in code sends no signal to this dialog, so the example is not loaded a
        // second time.
        const QSignalBlocker quiet(examples_);
        examples_->setCurrentIndex(index + 1);
    }
    ShowCells(CellsOfTable(FeeTableFromText(examples[static_cast<std::size_t>(index)].text)));
    // The example becomes the new baseline, so replacing it later needs no question.
    loaded_ = cells();
    // While hidden, showEvent fits the rows instead.
    if (isVisible()) {
        FitRows();
    }
}

bool FeeTableEditor::PickExample(int index) {
    const FeeTableCells now = cells();
    // It asks only when there are rows and they differ from what was last loaded; plan items alone
    // with no rows are replaced without a question.
    if (!now.rows.empty() && now != loaded_) {
        const int answer = AskQuestion(this, tr("編集した表を例で置き換えますか？"),
                                       {tr("置き換える"), tr("キャンセル")}, 1);
        // Any answer but the first button's keeps the edits and puts the box back on its
        // placeholder.
        if (answer != 0) {
            const QSignalBlocker quiet(examples_);
            examples_->setCurrentIndex(0);
            return false;
        }
    }
    LoadExample(index);
    return true;
}

void FeeTableEditor::FitRows() {
    // The rows' own height, up to most of the screen; the user may make it smaller again. The
    // rows' area has its height once the dialog is laid out on the screen, and the layout may
    // give some of a larger dialog to its other lines, so it is measured again.
    const QScreen* screen = this->screen();
    // At most nine tenths of the screen's free height, for example 900 of 1000 pixels; 600 stands
    // in when the dialog has no screen.
    const int tallest = (screen != nullptr ? screen->availableGeometry().height() : 600) * 9 / 10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        layout()->activate();
        // The rows' preferred height plus the scroll area's frame on both sides.
        const int rows = rowsArea_->sizeHint().height() + 2 * scroll_->frameWidth();
        // The dialog grows by what the rows need beyond the scroll area's present height: at
        // height 420 with a 200 high area and 350 of rows, wanted is 570.
        const int wanted = std::min(height() + rows - scroll_->height(), tallest);
        // Only grows; a dialog already tall enough is left as it is.
        if (height() >= wanted) {
            return;
        }
        resize(width(), wanted);
    }
}

// Runs when an upper's editing ends, and reorders the rows by their uppers.
void FeeTableEditor::SortRows() {
    FeeTableCells now = cells();
    // Each row with its upper; the order waits while an upper is not a number yet or a row
    // before the last has none.
    std::vector<std::pair<Money, std::size_t>> keyed;
    for (std::size_t i = 0; i < now.rows.size(); ++i) {
        const QString& upper = now.rows[i].upper;
        // A trailing row without an upper is left out of the keys and stays last.
        if (upper.trimmed().isEmpty() && i + 1 == now.rows.size()) {
            break;
        }
        const std::optional<Money> value = MoneyCell(upper);
        if (!value) {
            // One unreadable upper, or an empty one before the last row, leaves the order as it
            // is.
            return;
        }
        keyed.emplace_back(*value, i);
    }
    auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Already in order: no rebuild, so the cells keep their focus and state.
    if (std::is_sorted(keyed.begin(), keyed.end(), before)) {
        return;
    }
    // Stable, so rows with equal uppers keep their order, and the engine then reports them.
    std::stable_sort(keyed.begin(), keyed.end(), before);
    // The focus follows its row to where it moves.
    std::optional<std::size_t> focusedRow;
    int focusedColumn = 0;
    for (std::size_t i = 0; i < rowEdits_.size(); ++i) {
        const QWidget* cells[] = {rowEdits_[i].upper, rowEdits_[i].fixed, rowEdits_[i].rate,
                                  rowEdits_[i].remove};
        for (int column = 0; column < 4; ++column) {
            if (cells[column]->hasFocus()) {
                focusedRow = i;
                focusedColumn = column;
            }
        }
    }
    // Rows past the keyed ones, that is, the unbounded last row, keep their place.
    FeeTableCells sorted = now;
    std::optional<std::size_t> focusTo = focusedRow;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sorted.rows[i] = now.rows[keyed[i].second];
        // With uppers 300000, 100000, "" and the focus in row 0, the order becomes rows 1, 0 and
        // the focus moves to row 1 in the same column.
        if (focusedRow == keyed[i].second) {
            focusTo = i;
        }
    }
    ShowCells(sorted);
    if (focusTo) {
        const RowEdits& row = rowEdits_[*focusTo];
        QWidget* cells[] = {row.upper, row.fixed, row.rate, row.remove};
        cells[focusedColumn]->setFocus();
    }
}

void FeeTableEditor::Check() {
    // Each cell on its own first: what is not a number, and a row without a charge.
    bool cellsGood = true;
    // A null cell is skipped, for a problem with no row shown. Any mark with a problem clears
    // cellsGood, which the text then depends on.
    const auto mark = [&cellsGood](QLineEdit* edit, const QString& problem) {
        if (edit == nullptr) {
            return;
        }
        Mark(edit, problem);
        cellsGood = cellsGood && problem.isEmpty();
    };
    const auto money = [](const QString& text) {
        // An empty cell passes here; a row without a charge is judged on its own.
        return text.isEmpty() || MoneyCell(text) ? QString() : tr("数値ではありません");
    };
    // A charge is read exactly: a number finer than the ten-thousandth of a yen is marked.
    const auto charge = [&money](const QString& text) {
        // Three outcomes: an exact charge passes, a text that reads only as money gets the
        // too-many-decimals message, and anything else is not a number.
        return text.isEmpty() || ChargeCell(text) ? QString()
               : MoneyCell(text)                  ? tr("小数は4桁までです")
                                                  : money(text);
    };
    for (const RowEdits& row : rowEdits_) {
        const QString fixed = row.fixed->text();
        const QString rate = row.rate->text();
        const QString upper = row.upper->text();
        // A blank upper means unbounded and is not marked here.
        mark(row.upper, upper.trimmed().isEmpty() ? QString() : money(upper));
        mark(row.fixed,
             fixed.isEmpty() && rate.isEmpty() ? tr("定額か率を入れます") : charge(fixed));
        mark(row.rate, !rate.isEmpty() && !RateCell(rate) ? tr("数値ではありません") : QString());
    }
    const bool step = useStep_->isChecked();
    stepSize_->setEnabled(step);
    // The step cells are disabled, and left unmarked, while the step is off.
    stepFee_->setEnabled(step);
    mark(stepSize_, step && !MoneyCell(stepSize_->text()) ? tr("数値ではありません") : QString());
    mark(stepFee_, !step                        ? QString()
                   : stepFee_->text().isEmpty() ? tr("数値ではありません")
                                                : charge(stepFee_->text()));
    // An empty minimum or maximum means none.
    mark(minCharge_, charge(minCharge_->text()));
    mark(maxCharge_, charge(maxCharge_->text()));

    // Then the table the cells make, as the engine finds it.
    const CellsVerdict verdict = JudgeCells(cells());
    // The message shown when nothing more specific is set; a later problem's message replaces an
    // earlier one.
    QString problem = tr("赤い欄を直すと OK を押せます");
    for (std::size_t i = 0; i < verdict.problems.size(); ++i) {
        const FeeTableProblem& found = verdict.problems[i];
        // A problem whose row has no cells, such as one on the step, gets a null row, and mark
        // then skips it.
        const RowEdits* row = found.row < rowEdits_.size() ? &rowEdits_[found.row] : nullptr;
        QLineEdit* upper = row != nullptr ? row->upper : nullptr;
        // The item as the rules page's text and the settings' messages count it.
        const QString line = QString::number(verdict.items[i]);
        switch (found.kind) {
            case FeeTableProblemKind::NoRows:
                problem = tr("行を追加します（最低・最大・税込だけでは表になりません）");
                break;
            case FeeTableProblemKind::UnboundedBeforeLast:
                mark(upper, tr("上限なしは最後の行だけです"));
                break;
            case FeeTableProblemKind::UpperNotAbovePrevious:
                mark(upper, tr("約定代金は前の行より大きくします"));
                break;
            case FeeTableProblemKind::StepWithoutRows:
                problem = tr("「以降」の前に行を追加します");
                break;
            case FeeTableProblemKind::StepAfterUnboundedRow:
                mark(upper, tr("「以降」には最後の行の約定代金が要ります"));
                break;
            case FeeTableProblemKind::StepSizeNotPositive:
                mark(stepSize_, tr("0 円より大きくします"));
                break;
            case FeeTableProblemKind::RateOutOfRange:
                problem = tr("%1行目では表になりません（率は0〜100％）").arg(line);
                mark(row != nullptr ? row->rate : nullptr, problem);
                break;
            case FeeTableProblemKind::ChargeOutOfRange:
                problem = row != nullptr
                              ? tr("%1行目では表になりません（手数料は円の範囲）").arg(line)
                              : tr("「以降」では表になりません（手数料は円の範囲）");
                // A row with an empty fixed cell has only a rate, so the rate cell is marked.
                mark(row == nullptr                 ? stepFee_
                     : row->fixed->text().isEmpty() ? row->rate
                                                    : row->fixed,
                     problem);
                break;
            case FeeTableProblemKind::MinChargeOutOfRange:
                mark(minCharge_,
                     tr("0〜%1円にします").arg(ToQString(MoneyToText(kLargestMinCharge))));
                break;
            case FeeTableProblemKind::MaxChargeOutOfRange:
                mark(maxCharge_, tr("0円以上にします（なしは空欄）"));
                break;
        }
    }
    // A text only when every cell passed and the engine found no problem, since JudgeCells gives
    // no text otherwise.
    std::optional<std::string> text = cellsGood ? verdict.text : std::nullopt;
    // The settings file holds a value of at most this many bytes: a longer table could be
    // applied but never saved.
    if (text && text->size() > IniFile::kMaxValueBytes) {
        text.reset();
        problem = tr("表が長すぎます（保存できるのは%1バイトまで）").arg(IniFile::kMaxValueBytes);
    }
    // The empty table is acceptable, with text "".
    acceptable_ = text.has_value();
    text_ = text ? ToQString(*text) : QString();
    problem_->setText(acceptable_ ? QString() : problem);
    // OK is enabled only for an acceptable table.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(acceptable_);
    UpdatePreview();
}

// Runs after each Check and on each edit of the trial amount.
void FeeTableEditor::UpdatePreview() {
    if (!acceptable_) {
        preview_->setText(tr("手数料 ―"));
        return;
    }
    const std::optional<Money> amount = MoneyCell(amount_->text());
    // Marked directly rather than through Check, so the trial amount never affects whether the
    // table is acceptable.
    Mark(amount_, amount ? QString() : tr("数値ではありません"));
    if (!amount) {
        preview_->setText(tr("手数料 ―"));
        return;
    }
    // The empty table computes nothing here and shows a note instead of a charge.
    if (text_.isEmpty()) {
        preview_->setText(tr("表なし: option ページの最低・率・最大"));
        return;
    }
    try {
        TradingRules rules;
        rules.tax = tax_;
        rules.consumptionTaxRate = rate_.value_or(rules.consumptionTaxRate);
        // A schedule with no bounds and a zero rate around the table parsed again from the
        // accepted text.
        const FeeSchedule schedule{kNoBound, kNoBound, 0.0, FeeTableFromText(text_.toStdString())};
        // A tax-included table under the 2014 rules needs the rate to split out the tax, so
        // without one nothing is computed.
        if (schedule.Bands && schedule.Bands->taxIncluded && tax_ == TaxRules::Of2014 && !rate_) {
            // The split of a tax-included charge needs the rate.
            preview_->setText(tr("手数料 ―（税率が数値ではありません）"));
            return;
        }
        const TradeCharge charge = ChargeOf(rules, schedule, *amount);
        QString shown = tr("手数料 %1円").arg(ToQString(MoneyToText(charge.fee)));
        // The tax is shown under the 2003 rules, or when a rate is known.
        if (tax_ == TaxRules::Of2003 || rate_) {
            shown += tr("　消費税 %1円").arg(ToQString(MoneyToText(charge.consumptionTax)));
        } else {
            shown += tr("　消費税 ―（税率が数値ではありません）");
        }
        preview_->setText(shown);
    } catch (const std::exception&) {
        preview_->setText(tr("手数料 ―（計算できません）"));
    }
}

}  // namespace tesuro
