// Unsaved work on the settings pages: the tabs' marks and the question on closing.
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <memory>

#include "main/form1.h"
#include "main/question_box.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::FreshSettingsFile;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

enum Answer { kSave, kDiscard, kCancel };

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class UnsavedWorkTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        CollectErrors(errors_);
        QVERIFY(settings_.isValid());
        settingsFile_ = FreshSettingsFile(settings_);
        asked_.clear();
        answer_ = kCancel;
        tesuro::SetQuestionAsker([this](QWidget*, const QString& text, const QStringList& answers) {
            asked_ << text << answers;
            return answer_;
        });
    }
    void cleanup() {
        form_.reset();
        tesuro::SetQuestionAsker({});
        StopCollectingErrors();
    }

    // A page's tab is marked while it holds an edit not applied or an applied value not saved.
    void theTabsMarkUnsavedWork() {
        Open();
        QCOMPARE(Tabs(), QStringList({"calc", "option", "rules", "chart", "journal"}));
        SetEdit("Edit1", "1500");
        QCOMPARE(Tabs(), QStringList({"calc", "option*", "rules", "chart", "journal"}));
        SetEdit("Edit1", "2000");  // back to what is applied and saved
        QCOMPARE(Tabs(), QStringList({"calc", "option", "rules", "chart", "journal"}));
        SetEdit("Edit1", "1500");
        ShowPage(1);
        QVERIFY(Press(*form_, "Button16"));
        QCOMPARE(Tabs(), QStringList({"calc", "option*", "rules", "chart", "journal"}));
        ShowPage(2);
        SetEdit("ConsumptionTax", "8");
        QCOMPARE(Tabs(), QStringList({"calc", "option*", "rules*", "chart", "journal"}));
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(Tabs(), QStringList({"calc", "option", "rules", "chart", "journal"}));
        // The defaults on the page are edits until applied.
        QVERIFY(Press(*form_, "RulesDefaults"));
        QCOMPARE(Tabs(), QStringList({"calc", "option*", "rules*", "chart", "journal"}));
        QVERIFY(Press(*form_, "RulesSave"));
        // The check boxes made beside the page's own controls count too.
        ShowPage(1);
        Child<QAbstractButton>(*form_, "FreshEntry")->toggle();
        QCOMPARE(Tabs(), QStringList({"calc", "option*", "rules", "chart", "journal"}));
        ShowPage(2);
        Child<QAbstractButton>(*form_, "TaxRules1")->setChecked(true);
        Child<QAbstractButton>(*form_, "NisaFee")->toggle();
        QVERIFY(Press(*form_, "RulesSave"));
        QCOMPARE(Tabs(), QStringList({"calc", "option", "rules", "chart", "journal"}));
        QCOMPARE(errors_, QStringList());
    }

    // Closing with unsaved work asks; each answer does what it says. 保存 writes what the save
    // key writes for the same page.
    void closingAsksAndEachAnswerHolds_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("保存") << int(kSave) << true << true;
        QTest::newRow("保存しない") << int(kDiscard) << true << false;
        QTest::newRow("キャンセル") << int(kCancel) << false << false;
    }
    void closingAsksAndEachAnswerHolds() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        // The save key's file for the same page, in a folder of its own.
        QTemporaryDir other;
        const QString keyFile = FreshSettingsFile(other);
        QVERIFY(OpenWindow(form_, keyFile));
        ShowPage(1);
        SetEdit("Edit1", "1500");
        QVERIFY(Press(*form_, "Button18"));
        const QByteArray keyBytes = FileBytes(keyFile);
        QVERIFY(!keyBytes.isEmpty());

        Open();
        ShowPage(1);
        SetEdit("Edit1", "1500");
        QVERIFY(Press(*form_, "Button16"));
        answer_ = answer;
        QCOMPARE(form_->close(), closes);
        QCOMPARE(asked_, QStringList({"設定の変更を保存していません。保存しますか？", "保存",
                                      "保存しない", "キャンセル"}));
        QCOMPARE(form_->isVisible(), !closes);
        QCOMPARE(FileBytes(settingsFile_), saved ? keyBytes : QByteArray());
        if (!closes) {
            QCOMPARE(Child<QLineEdit>(*form_, "Edit1")->text(), QStringLiteral("1500"));
        }
        QCOMPARE(errors_, QStringList());
    }

    // A save that fails keeps the window open with the error shown; nothing unsaved, nothing
    // asked.
    void aFailedSaveKeepsTheWindow() {
        QFile blocker(settings_.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        settingsFile_ = settings_.filePath(QStringLiteral("blocker/Tesuro.Ini"));
        Open();
        SetEdit("Edit1", "1500");
        answer_ = kSave;
        QVERIFY(!form_->close());
        QVERIFY(form_->isVisible());
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QStringLiteral("に書き込めません")), qPrintable(errors_[0]));

        settingsFile_ = FreshSettingsFile(settings_);
        Open();
        asked_.clear();
        QVERIFY(form_->close());
        QCOMPARE(asked_, QStringList());
    }

  private:
    void Open() { QVERIFY(OpenWindow(form_, settingsFile_)); }
    void ShowPage(int index) { Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(index); }
    void SetEdit(const char* name, const QString& text) {
        Child<QLineEdit>(*form_, name)->setText(text);
    }
    QStringList Tabs() const {
        const auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        QStringList texts;
        for (int i = 0; i < pages->count(); ++i) {
            texts << pages->tabText(i);
        }
        return texts;
    }

    QTemporaryDir settings_;
    QString settingsFile_;
    std::unique_ptr<tesuro::TForm1> form_;
    QStringList errors_;
    QStringList asked_;
    int answer_ = kCancel;
};

TESURO_WINDOW_TEST_MAIN(UnsavedWorkTest)

#include "unsaved_work_test.moc"
