/*
 * Reads prices typed or pasted as lines of a code and a price, and saves them through the store
 * only when every line reads. PricesOfLines does the reading and gathers all bad lines before
 * raising a single refusal. The dialog's save button calls Save with the current date and closes
 * only when saving succeeded.
 */
#include "main/journal_price_entry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "engine/error.h"
#include "engine/number_text.h"
#include "journal/import_failures.h"
#include "main/error_box.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"

namespace tesuro {

std::vector<PriceRow> PricesOfLines(const QString& text, Date date) {
    std::vector<PriceRow> rows;
    ImportFailures failures;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype at = 0; at < lines.size(); ++at) {
        // Line numbers count from 1 and include blank lines, so they match the lines the user sees
        // in the box.
        const int line = int(at) + 1;
        // simplified() parts by every blank, the ideographic space of a Japanese page too.
        const QString words = lines[at].simplified();
        if (words.isEmpty()) {
            continue;
        }
        try {
            const QStringList parts = words.split(QLatin1Char(' '));
            // After simplified() the words are joined by single spaces, so a line with a third
            // word, such as "7203 2500 100", has three parts and is refused.
            if (parts.size() != 2) {
                throw Error(ErrorKind::Other, "「コード 単価」の形ではありません",
                            "Not in the form \"code price\"");
            }
            PriceRow row;
            row.line = line;
            row.price.code = ToString(parts[0]);
            row.price.price = ExactMoneyFromText(ToString(parts[1]));
            row.price.date = date;
            rows.push_back(std::move(row));
        } catch (const Error& e) {
            // The line's error is recorded and reading goes on, so one refusal can name every bad
            // line.
            failures.Add(RowFailure(line, e));
        }
    }
    if (!failures.Empty()) {
        throw failures.Refusal();
    }
    return rows;
}

PriceEntryDialog::PriceEntryDialog(JournalStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("PriceEntry"));
    setWindowTitle(QCoreApplication::translate("JournalWindow", "価格を入力"));
    auto* note = new QLabel(
        QCoreApplication::translate(
            "JournalWindow", "1 行に「コード 単価」を入力するか貼り付けてください（今日の価格）"),
        this);
    note->setWordWrap(true);
    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("PriceLines"));
    lines_->setPlaceholderText(QStringLiteral("7203 2500\n9984 8123.5"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* save = buttons->addButton(QCoreApplication::translate("JournalWindow", "保存"),
                                           QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SavePrices"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(lines_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The date is taken when the button is pressed; on a failure the dialog stays open and the
        // text is kept.
        if (Save(DateOf(QDate::currentDate()))) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool PriceEntryDialog::Save(Date date) {
    bool saved = false;
    RunReportingErrors([&] {
        store_.SetPrices(PricesOfLines(lines_->toPlainText(), date));
        // This is set only when SetPrices returned without throwing.
        saved = true;
    });
    return saved;
}

}  // namespace tesuro
