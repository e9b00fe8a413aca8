// The first start: a window that finds no settings file asks which rules to start with.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <memory>

#include "engine/fee_plan_examples.h"
#include "main/first_start.h"
#include "main/form1.h"
#include "settings/settings_file.h"
#include "window_test_support.h"

namespace {

using tesuro::FirstStart;
using tesuro::FirstStartDialog;
using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::FreshSettingsFile;
using tesuro::test::StopCollectingErrors;

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page each answer stands for, as a user would set it on the pages.
tesuro::OptionPage ExpectedPage(const QString& answer, int plan) {
    tesuro::OptionPage page;
    tesuro::FillDefaults(page);
    if (answer == QLatin1String("today")) {
        page.TaxRules = "2014";
        page.ConsumptionTax = "10";
        page.TickGrid = "STD";
        page.NisaFee = "0";
        page.UnitBands = std::string(tesuro::FeePlanExamples()[std::size_t(plan)].text);
        page.CheckBox2 = false;  // MINI not shown
        page.CheckBox3 = page.CheckBox4 = true;
        page.FreshEntry = true;
        page.GrowWindow = true;
    }
    return page;
}

int NoCommissionPlan() {
    const auto plans = tesuro::FeePlanExamples();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].text == "*:0") {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        CollectErrors(errors_);
        QVERIFY(folder_.isValid());
        settingsFile_ = FreshSettingsFile(folder_);
    }
    void cleanup() {
        form_.reset();
        StopCollectingErrors();
        QCOMPARE(errors_, QStringList());
    }

    // An empty settings folder: once the window is up, the question, modal to the window,
    // today's rules its default key and no commission its UNIT plan; nothing is saved yet.
    void anEmptyFolderAsks() {
        FirstStartDialog* dialog = Open();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Tesuro — はじめに"));
        QCOMPARE(dialog->parentWidget(), form_.get());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->todaysRulesKey()->text(), QStringLiteral("今日の規則で始める"));
        QCOMPARE(dialog->builtInRulesKey()->text(), QStringLiteral("2002年までの規則で始める"));
        QVERIFY(dialog->todaysRulesKey()->isDefault());
        QStringList offered, published;
        for (int i = 0; i < dialog->unitPlanChoice()->count(); ++i) {
            offered << dialog->unitPlanChoice()->itemText(i);
        }
        for (const tesuro::FeePlanExample& plan : tesuro::FeePlanExamples()) {
            published << QString::fromUtf8(plan.name.data(), qsizetype(plan.name.size()));
        }
        QCOMPARE(offered, published);
        QVERIFY(NoCommissionPlan() >= 0);
        QCOMPARE(dialog->unitPlanChoice()->currentIndex(), NoCommissionPlan());
        QVERIFY(!QFile::exists(settingsFile_));
        QCOMPARE(Child<QLabel>(*form_, "StatusPanel1")->text(),
                 QStringLiteral("2002年までの税制・消費税5%"));
    }

    // Each answer: the file holds byte for byte what the save key writes for the answer's
    // page, that page is applied, and only an answer keeps the question from coming back.
    void eachAnswer_data() {
        QTest::addColumn<QString>("answer");  // "today", "built-in", "escape" or "close"
        QTest::addColumn<int>("plan");        // the UNIT plan picked; -1 leaves the default
        QTest::addColumn<QString>("status");
        QTest::newRow("today's rules, no commission")
            << "today" << -1 << QStringLiteral("2014年以降の税制・消費税10%・手数料表");
        QTest::newRow("today's rules, the per-trade plan")
            << "today" << 1 << QStringLiteral("2014年以降の税制・消費税10%・手数料表");
        QTest::newRow("the rules until 2002")
            << "built-in" << -1 << QStringLiteral("2002年までの税制・消費税5%");
        QTest::newRow("Escape") << "escape" << -1 << QStringLiteral("2002年までの税制・消費税5%");
        QTest::newRow("the close button")
            << "close" << -1 << QStringLiteral("2002年までの税制・消費税5%");
    }
    void eachAnswer() {
        QFETCH(QString, answer);
        QFETCH(int, plan);
        QFETCH(QString, status);
        FirstStartDialog* dialog = Open();
        QVERIFY(dialog != nullptr);
        if (plan >= 0) {
            dialog->unitPlanChoice()->setCurrentIndex(plan);
        }
        if (answer == QLatin1String("today")) {
            QTest::keyClick(dialog, Qt::Key_Return);  // the default key
        } else if (answer == QLatin1String("built-in")) {
            QTest::mouseClick(dialog->builtInRulesKey(), Qt::LeftButton);
        } else if (answer == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
        QTRY_VERIFY(form_->firstStartDialog() == nullptr);
        QCOMPARE(Child<QLabel>(*form_, "StatusPanel1")->text(), status);

        const bool answered = answer == QLatin1String("today") || answer == "built-in";
        tesuro::OptionPage expected = ExpectedPage(answer, plan >= 0 ? plan : NoCommissionPlan());
        tesuro::ActiveSettings applied;
        if (answered) {
            const QString saved = folder_.filePath(QStringLiteral("saved/Tesuro.Ini"));
            tesuro::SaveSettings(saved.toStdString(), expected, applied);
            QCOMPARE(Contents(settingsFile_), Contents(saved));
        } else {
            tesuro::ApplySettings(expected, applied);
            QVERIFY(!QFile::exists(settingsFile_));
        }
        QVERIFY(form_->activeSettings() == applied);
        QCOMPARE(Child<QCheckBox>(*form_, "FreshEntry")->isChecked(), answer == "today");
        QCOMPARE(Child<QRadioButton>(*form_, "TaxRules1")->isChecked(), answer == "today");
        // What was answered is saved and applied: no page holds unsaved work.
        const auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            QVERIFY2(!pages->tabText(i).contains(QLatin1Char('*')), qPrintable(pages->tabText(i)));
        }

        // The next start asks again only where nothing was saved.
        QCOMPARE(Open() != nullptr, !answered);
        QVERIFY(form_->activeSettings() == applied);
    }

    // Today's rules give a window that can grow, as tall as their reports need: each form's
    // report, a stop-loss's included, shows whole, no line below the display's edge. The rules
    // until 2002 keep the fixed window; its check box turns the growing on and off.
    void todaysReportsFitTheFirstSize() {
        FirstStartDialog* dialog = Open();
        QVERIFY(dialog != nullptr);
        QTest::mouseClick(dialog->builtInRulesKey(), Qt::LeftButton);
        QTRY_VERIFY(form_->firstStartDialog() == nullptr);
        QCOMPARE(form_->size(), QSize(269, 435));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QVERIFY(!Contents(settingsFile_).contains("GROW"));

        settingsFile_ = FreshSettingsFile(folder_);
        dialog = Open();
        QVERIFY(dialog != nullptr);
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(form_->firstStartDialog() == nullptr);
        QVERIFY(Contents(settingsFile_).contains("[VIEW]\nGROW=1\n"));
        QVERIFY(form_->minimumSize() != form_->maximumSize());
        QVERIFY(Child<QCheckBox>(*form_, "GrowWindow")->isChecked());
        auto* display = Child<QPlainTextEdit>(*form_, "Memo1");
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        const auto showsWhole = [&](const char* expression) {
            pages->setCurrentIndex(0);
            QTest::keyClick(form_.get(), Qt::Key_Escape);
            QTest::keyClicks(form_.get(), QString::fromLatin1(expression));
            QTest::keyClick(form_.get(), Qt::Key_Return);
            const QString shown = display->toPlainText();
            return shown.startsWith(QStringLiteral("【")) &&
                   display->verticalScrollBar()->maximum() == 0 &&
                   display->geometry().bottom() < pages->currentWidget()->height();
        };
        for (const char* expression : {"500/1000", "0/0/600/1000", "500/1000/10", "500/1000/-5",
                                       "500/1000/0/50000", "500/0/600/1000"}) {
            QVERIFY2(showsWhole(expression), expression);
        }
        // Taller still by hand, the display takes the height; the fixed window again when off.
        const int grown = display->height();
        form_->resize(form_->width() + 40, form_->height() + 100);
        QTRY_COMPARE(display->height(), grown + 100);
        pages->setCurrentIndex(2);
        Child<QCheckBox>(*form_, "GrowWindow")->setChecked(false);
        QTest::mouseClick(Child<QPushButton>(*form_, "RulesApply"), Qt::LeftButton);
        QCOMPARE(form_->size(), QSize(269, 435));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(display->geometry(), QRect(0, 0, 244, 177));
    }

    // A settings file, even one that cannot be read, is never questioned; nor does a window
    // made without the question ask.
    void noQuestionWhereThereIsAFile_data() {
        QTest::addColumn<QByteArray>("contents");  // empty: no file
        QTest::addColumn<bool>("folder");          // a folder in the file's place
        QTest::addColumn<bool>("asks");            // the window is made to ask
        QTest::newRow("saved settings")
            << QByteArray("[RegStatus]\nRegistered=1\n") << false << true;
        QTest::newRow("an empty file") << QByteArray("") << false << true;
        QTest::newRow("a folder in its place") << QByteArray() << true << true;
        QTest::newRow("a window made without the question") << QByteArray() << false << false;
    }
    void noQuestionWhereThereIsAFile() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, folder);
        QFETCH(bool, asks);
        QDir().mkpath(QFileInfo(settingsFile_).path());
        if (folder) {
            QVERIFY(QDir().mkpath(settingsFile_));
        } else if (asks) {
            QFile file(settingsFile_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QCOMPARE(Open(asks ? FirstStart::Ask : FirstStart::DoNotAsk), nullptr);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        errors_.clear();  // the folder's load error
    }

  private:
    // A new window on the settings file, shown, and its question once the event loop has run.
    FirstStartDialog* Open(FirstStart firstStart = FirstStart::Ask) {
        form_.reset();
        form_ = std::make_unique<tesuro::TForm1>(settingsFile_.toStdString(), firstStart);
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get())) {
            return nullptr;
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return form_->firstStartDialog();
    }

    QTemporaryDir folder_;
    QString settingsFile_;
    std::unique_ptr<tesuro::TForm1> form_;
    QStringList errors_;
};

TESURO_WINDOW_TEST_MAIN(FirstStartTest)
#include "first_start_test.moc"
