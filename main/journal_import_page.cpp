#include "main/journal_import_page.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/error.h"
#include "main/error_box.h"
#include "main/journal_store.h"
#include "main/text_conversion.h"

namespace tesuro {

JournalImportPage::JournalImportPage(JournalStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    choose_ =
        new QPushButton(QCoreApplication::translate("JournalWindow", "ファイルを選ぶ…"), this);
    choose_->setObjectName(QStringLiteral("ChooseImportFile"));
    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("ImportPreview"));
    preview_->setReadOnly(true);
    preview_->setPlaceholderText(QCoreApplication::translate(
        "JournalWindow",
        "Tesuro の CSV か証券会社の取引履歴（楽天証券、SBI証券、岡三）を選ぶか、"
        "この窓に落としてください"));
    import_ = new QPushButton(QCoreApplication::translate("JournalWindow", "取り込む"), this);
    import_->setObjectName(QStringLiteral("ImportFile"));
    import_->setEnabled(false);
    auto* keys = new QHBoxLayout;
    keys->addWidget(choose_);
    keys->addStretch();
    keys->addWidget(import_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(preview_);
    connect(choose_, &QPushButton::clicked, this, &JournalImportPage::ChooseFile);
    connect(import_, &QPushButton::clicked, this, &JournalImportPage::ImportPreviewed);
}

void JournalImportPage::ChooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("JournalWindow", "取り込むファイル"), QString(),
        QCoreApplication::translate("JournalWindow", "CSV (*.csv *.CSV);;すべてのファイル (*)"));
    if (!path.isEmpty()) {
        Preview(path);
    }
}

void JournalImportPage::Preview(const QString& path) {
    parsed_.reset();
    path_ = path;
    import_->setEnabled(false);
    QStringList lines{QCoreApplication::translate("JournalWindow", "ファイル: %1").arg(path)};
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw Error(ToString(
                QCoreApplication::translate("JournalWindow", "%1 を読めません").arg(path)));
        }
        const QByteArray bytes = file.readAll();
        ParsedFile parsed = ParseImportFile(
            std::string_view(bytes.constData(), std::size_t(bytes.size())), std::nullopt);
        lines << QCoreApplication::translate("JournalWindow", "形式: %1")
                     .arg(ToQString(parsed.format));
        lines << QCoreApplication::translate("JournalWindow",
                                             "読み飛ばす行: %1（信用取引・投資信託・入出庫など）")
                     .arg(parsed.skipped);
        if (!parsed.failures.empty()) {
            lines << QCoreApplication::translate("JournalWindow",
                                                 "エラーの行（直すまで取り込めません）:");
            for (const std::string& failure :
                 LanguageInUse() == Language::English ? parsed.englishFailures : parsed.failures) {
                lines << ToQString(failure);
            }
        } else {
            const ImportOutcome outcome = store_.Import(parsed.rows, true);
            lines << QCoreApplication::translate("JournalWindow", "追加する行: %1")
                         .arg(outcome.added);
            lines << QCoreApplication::translate("JournalWindow", "取引帳にすでにある行: %1")
                         .arg(outcome.alreadyThere);
            import_->setEnabled(outcome.added > 0);
            parsed_ = std::move(parsed);
        }
    } catch (const std::exception& e) {
        lines << ToQString(MessageIn(e, LanguageInUse()));
    }
    preview_->setPlainText(lines.join(QLatin1Char('\n')));
}

void JournalImportPage::ImportPreviewed() {
    if (!parsed_) {
        return;
    }
    RunReportingErrors([&] {
        const ImportOutcome outcome = store_.Import(parsed_->rows, false);
        parsed_.reset();
        import_->setEnabled(false);
        preview_->setPlainText(
            QCoreApplication::translate("JournalWindow",
                                        "%1 から %2 行を取り込みました（%3 行はすでにありました）")
                .arg(path_)
                .arg(outcome.added)
                .arg(outcome.alreadyThere));
    });
}

}  // namespace tesuro
