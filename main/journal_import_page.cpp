/*
 * Builds the import page: a chosen file is read and parsed, the store previews what importing its
 * parsed rows would do, and the page lists each row of the file (to add, already there, skipped or
 * in error), sorted by its line, under a summary of the counts. The parsed file is held only while
 * importing is allowed, and ImportPreviewed writes those held rows through the store and then
 * empties the page. Each row's state cell carries its PreviewState as data, which the filter combo
 * matches through a proxy model, so changing the filter does not rebuild the rows.
 */
#include "main/journal_import_page.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "calculator/error_message.h"
#include "engine/error.h"
#include "main/error_box.h"
#include "main/grouped_numbers.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"
#include "main/translations.h"

namespace tesuro {
namespace {

// The file's kind as its maker names it, for the import's summary line.
QString FormatText(const std::string& format) {
    // Known format names get a translated label; any other name falls through to the end and is
    // shown as written.
    if (format == "rakuten") {
        return QCoreApplication::translate("JournalWindow", "楽天証券の取引履歴");
    }
    if (format == "sbi") {
        return QCoreApplication::translate("JournalWindow", "SBI証券の約定履歴");
    }
    if (format == "okasan") {
        return QCoreApplication::translate("JournalWindow", "岡三証券の株式約定履歴");
    }
    if (format == "tesuro") {
        return QCoreApplication::translate("JournalWindow", "Tesuro の CSV");
    }
    return ToQString(format);
}

// kError, and any value outside the enum, both reach the final return.
QString StateText(PreviewState state) {
    switch (state) {
        case PreviewState::kAdd:
            return QCoreApplication::translate("JournalWindow", "追加する");
        case PreviewState::kAlreadyThere:
            return QCoreApplication::translate("JournalWindow", "すでにある");
        case PreviewState::kSkipped:
            return QCoreApplication::translate("JournalWindow", "読み飛ばす");
        case PreviewState::kError:
            break;
    }
    return QCoreApplication::translate("JournalWindow", "エラー");
}

// kOther, and any reason not listed here, gets the general wording for a trade that is not a cash
// stock trade.
QString ReasonText(const SkippedRow& row) {
    switch (row.reason) {
        case SkipReason::kMargin:
            return QCoreApplication::translate("JournalWindow", "信用取引");
        case SkipReason::kFund:
            return QCoreApplication::translate("JournalWindow", "投資信託");
        case SkipReason::kTransfer:
            return QCoreApplication::translate("JournalWindow", "入出庫");
        case SkipReason::kOther:
            break;
    }
    return QCoreApplication::translate("JournalWindow", "株式の現物売買ではない取引");
}

QString Message(const std::exception& e) {
    return ToQString(MessageIn(e, LanguageInUse()));
}

// A row's date as the entries show it, when it reads as a date; else as the file wrote it.
QString DateOfRow(const std::string& written) {
    // Only an Error from reading the date is caught, so a malformed date stays as the file wrote
    // it instead of failing the whole preview.
    try {
        return ToQString(DateText(DateFromText(written)));
    } catch (const Error&) {
        return ToQString(written);
    }
}

// One row of the preview before it becomes cells.
struct PreviewRow {
    // The row's line in the file; rows from all three sources are sorted on it before display.
    int line = 0;
    PreviewState state = PreviewState::kAdd;
    QString date, code, kind, shares, price, amount, note;
};

void FillFromEntry(PreviewRow& row, const Entry& e) {
    row.date = ToQString(DateText(e.date));
    row.code = ToQString(e.code);
    row.kind = EntryKindText(e.kind);
    // The filled columns depend on the kind. Trades show shares, unit price and amount. A split
    // puts its ratio in the shares column, so ratioOld 1 and ratioNew 2 show as 1:2. A dividend
    // shows only its amount.
    switch (e.kind) {
        case EntryKind::kBuy:
        case EntryKind::kSell:
            row.shares = GroupedWhole(e.shares);
            row.price = GroupedYen(e.price);
            row.amount = GroupedWhole(EntryAmount(e));
            break;
        case EntryKind::kSplit:
            row.shares = QStringLiteral("%1:%2").arg(e.ratioOld).arg(e.ratioNew);
            break;
        case EntryKind::kDividend:
            row.amount = GroupedWhole(EntryAmount(e));
            break;
    }
}

// A row in error before its entry is complete: what the draft says of it.
void FillFromDraft(PreviewRow& row, const EntryDraft& d) {
    // No amount is shown here, since the entry could not be completed; a trade's shares and price
    // come straight from the draft.
    row.date = ToQString(DateText(d.date));
    row.code = ToQString(d.code);
    row.kind = EntryKindText(d.kind);
    if (d.kind == EntryKind::kBuy || d.kind == EntryKind::kSell) {
        row.shares = GroupedWhole(d.shares);
        row.price = GroupedYen(d.price);
    }
}

QList<QStandardItem*> CellsOf(const PreviewRow& row) {
    QList<QStandardItem*> cells;
    // Every cell is read-only and number cells are right-aligned; cells are appended in
    // ImportPreviewColumn order, so the calls below must keep that order.
    const auto cell = [&](const QString& text, bool number = false) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        if (number) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        cells << item;
    };
    cell(QString::number(row.line), true);
    cell(StateText(row.state));
    // The state is stored as an int under kStateRole, and the proxy filters on that role rather
    // than on the translated text.
    cells.back()->setData(int(row.state), JournalImportPage::kStateRole);
    cell(row.date);
    cell(row.code);
    cell(row.kind);
    cell(row.shares, true);
    cell(row.price, true);
    cell(row.amount, true);
    cell(row.note);
    return cells;
}

}  // namespace

JournalImportPage::JournalImportPage(JournalStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    choose_ =
        new QPushButton(QCoreApplication::translate("JournalWindow", "ファイルを選ぶ…"), this);
    choose_->setObjectName(QStringLiteral("ChooseImportFile"));
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("ImportFilter"));
    filter_->addItem(QCoreApplication::translate("JournalWindow", "すべて"));
    // Each item after すべて carries its PreviewState as int data; すべて carries none, which Filter
    // reads as showing everything.
    for (const PreviewState state : {PreviewState::kAdd, PreviewState::kAlreadyThere,
                                     PreviewState::kSkipped, PreviewState::kError}) {
        filter_->addItem(StateText(state), int(state));
    }
    summary_ =
        new QLabel(QCoreApplication::translate(
                       "JournalWindow",
                       "Tesuro の CSV か証券会社の取引履歴（楽天証券、SBI証券、岡三）を選ぶか、"
                       "この窓に落としてください"),
                   this);
    summary_->setObjectName(QStringLiteral("ImportSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    model_ = new QStandardItemModel(0, kImportColumnCount, this);
    model_->setHorizontalHeaderLabels(
        {QCoreApplication::translate("JournalWindow", "行"),
         QCoreApplication::translate("JournalWindow", "状態"),
         QCoreApplication::translate("JournalWindow", "日付"),
         QCoreApplication::translate("JournalWindow", "コード"),
         QCoreApplication::translate("JournalWindow", "種類"),
         QCoreApplication::translate("JournalWindow", "株数"),
         QCoreApplication::translate("JournalWindow", "単価"),
         QCoreApplication::translate("JournalWindow", "金額"),
         QCoreApplication::translate("JournalWindow", "理由・エラー")});
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(model_);
    // Filtering looks only at the state column's kStateRole data, which CellsOf sets.
    shown_->setFilterKeyColumn(kImportStateColumn);
    shown_->setFilterRole(kStateRole);
    preview_ = new QTableView(this);
    preview_->setObjectName(QStringLiteral("ImportPreview"));
    preview_->setModel(shown_);
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    import_ = new QPushButton(QCoreApplication::translate("JournalWindow", "取り込む"), this);
    import_->setObjectName(QStringLiteral("ImportFile"));
    import_->setEnabled(false);
    auto* keys = new QHBoxLayout;
    keys->addWidget(choose_);
    keys->addWidget(filter_);
    keys->addStretch();
    keys->addWidget(import_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(summary_);
    layout->addWidget(preview_);
    connect(choose_, &QPushButton::clicked, this, &JournalImportPage::ChooseFile);
    connect(import_, &QPushButton::clicked, this, &JournalImportPage::ImportPreviewed);
    connect(filter_, &QComboBox::currentIndexChanged, this, &JournalImportPage::Filter);
}

void JournalImportPage::ChooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("JournalWindow", "取り込むファイル"), QString(),
        QCoreApplication::translate("JournalWindow", "CSV (*.csv *.CSV);;すべてのファイル (*)"));
    if (!path.isEmpty()) {
        Preview(path);
    }
}

void JournalImportPage::Filter() {
    // The すべて item has no data, so the QVariant is invalid and an empty pattern shows every row;
    // otherwise the pattern is anchored, so state 1 matches exactly "1".
    const QVariant state = filter_->currentData();
    shown_->setFilterRegularExpression(state.isValid() ? QStringLiteral("^%1$").arg(state.toInt())
                                                       : QString());
}

void JournalImportPage::Preview(const QString& path) {
    // Anything from an earlier preview is dropped first, so a failed read leaves an empty table
    // and nothing to import.
    parsed_.reset();
    path_ = path;
    import_->setEnabled(false);
    model_->removeRows(0, model_->rowCount());
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Error(ToString(
                QCoreApplication::translate("JournalWindow", "%1 を読めません").arg(path)));
        }
        const QByteArray bytes = file.readAll();
        ParsedFile parsed = ParseImportFile(
            std::string_view(bytes.constData(), std::size_t(bytes.size())), std::nullopt);
        // Only the parsed rows reach the store's preview; skipped and failed rows are shown from
        // the parse alone.
        const ImportOutcome outcome = store_.PreviewImport(parsed.rows);
        Show(parsed, outcome);
        // Importing is refused if any row failed to parse or the store marks any row as an error,
        // and also when nothing is new, for example when every row is already there.
        const bool inError =
            !parsed.failures.empty() ||
            std::any_of(outcome.rows.begin(), outcome.rows.end(),
                        [](const ImportRowOutcome& r) { return r.state == ImportState::kError; });
        import_->setEnabled(!inError && outcome.added > 0);
        if (import_->isEnabled()) {
            // The parsed file is kept only when it can be imported, so otherwise ImportPreviewed
            // finds nothing to act on.
            parsed_ = std::move(parsed);
        }
    } catch (const std::exception& e) {
        // An exception from opening, parsing or previewing replaces the summary with the path and
        // the message.
        summary_->setText(QCoreApplication::translate("JournalWindow", "ファイル: %1").arg(path) +
                          QLatin1Char('\n') + Message(e));
    }
}

void JournalImportPage::Show(const ParsedFile& parsed, const ImportOutcome& outcome) {
    std::vector<PreviewRow> rows;
    rows.reserve(parsed.rows.size() + parsed.skipped.size() + parsed.failures.size());
    // Counts per state, indexed by the PreviewState value, whose four members run from 0 to 3.
    int counts[4] = {};
    for (std::size_t r = 0; r < parsed.rows.size(); ++r) {
        // outcome.rows is read at the same index as parsed.rows, so the store's outcome must hold
        // one row per parsed row, in the same order.
        const ImportRowOutcome& o = outcome.rows[r];
        PreviewRow row;
        row.line = parsed.rows[r].line;
        switch (o.state) {
            case ImportState::kAdd:
                row.state = PreviewState::kAdd;
                break;
            case ImportState::kAlreadyThere:
                row.state = PreviewState::kAlreadyThere;
                break;
            case ImportState::kError:
                row.state = PreviewState::kError;
                break;
        }
        // An error row has no complete entry, so its cells come from the draft; the note holds the
        // store's error when one is given.
        if (o.state == ImportState::kError) {
            FillFromDraft(row, parsed.rows[r].draft);
            if (o.error) {
                row.note = Message(*o.error);
            }
        } else {
            FillFromEntry(row, o.entry);
        }
        rows.push_back(std::move(row));
    }
    for (const SkippedRow& s : parsed.skipped) {
        PreviewRow row;
        row.line = s.line;
        row.state = PreviewState::kSkipped;
        row.date = DateOfRow(s.date);
        row.code = ToQString(s.code);
        // For a skipped row, the kind column shows the file's own trade wording, untranslated.
        row.kind = ToQString(s.trade);
        row.note = ReasonText(s);
        rows.push_back(std::move(row));
    }
    for (const FailedRow& f : parsed.failures) {
        PreviewRow row;
        row.line = f.line;
        row.state = PreviewState::kError;
        row.date = DateOfRow(f.date);
        row.code = ToQString(f.code);
        row.note = Message(f.error);
        rows.push_back(std::move(row));
    }
    // The stable sort merges the three lists by line, and for equal lines it keeps parsed rows
    // before skipped rows before failed rows.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PreviewRow& a, const PreviewRow& b) { return a.line < b.line; });
    for (const PreviewRow& row : rows) {
        // Counting after the sort counts each displayed row once, so the four totals add up to the
        // table's row count.
        ++counts[int(row.state)];
        model_->appendRow(CellsOf(row));
    }
    // The summary gives the path and the file's kind, then the four counts, then, only when some
    // row is in error, a line saying the file cannot be imported until those rows are fixed.
    summary_->setText(
        QCoreApplication::translate("JournalWindow", "ファイル: %1（%2）")
            .arg(path_, FormatText(parsed.format)) +
        QLatin1Char('\n') +
        QCoreApplication::translate("JournalWindow",
                                    "追加する: %1　すでにある: %2　読み飛ばす: %3　エラー: %4")
            .arg(GroupedWhole(counts[int(PreviewState::kAdd)]),
                 GroupedWhole(counts[int(PreviewState::kAlreadyThere)]),
                 GroupedWhole(counts[int(PreviewState::kSkipped)]),
                 GroupedWhole(counts[int(PreviewState::kError)])) +
        (counts[int(PreviewState::kError)] > 0
             ? QLatin1Char('\n') + QCoreApplication::translate("JournalWindow",
                                                               "エラーの行を直すまで取り込めません")
             : QString()));
    preview_->resizeColumnsToContents();
}

void JournalImportPage::ImportPreviewed() {
    // Nothing is held unless the last preview allowed importing.
    if (!parsed_) {
        return;
    }
    RunReportingErrors([&] {
        // If Import throws, the lines after it do not run, so the held file, the table and the
        // enabled button stay as they were and the import can be tried again.
        const ImportOutcome outcome = store_.Import(parsed_->rows, false);
        // After a successful import the held file is dropped, so a second click cannot import the
        // same rows again.
        parsed_.reset();
        import_->setEnabled(false);
        model_->removeRows(0, model_->rowCount());
        summary_->setText(
            QCoreApplication::translate("JournalWindow",
                                        "%1 から %2 行を取り込みました（%3 行はすでにありました）")
                .arg(path_, GroupedWhole(outcome.added), GroupedWhole(outcome.alreadyThere)));
    });
}

}  // namespace tesuro
