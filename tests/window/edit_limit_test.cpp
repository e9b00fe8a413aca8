#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "main/edit_limit.h"
#include "main/form1.h"
#include "settings/ini_file.h"
#include "window_test_support.h"

namespace {

constexpr qsizetype kMax = static_cast<qsizetype>(tesuro::IniFile::kMaxValueBytes);

// Types the text one character at a time, as the keyboard or an input method gives it.
void Type(QLineEdit& edit, const QString& text) {
    for (const char32_t letter : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromUcs4(&letter, 1));
        QApplication::sendEvent(&edit, &press);
    }
}

}  // namespace

// The option edits take no more than a settings value can hold, counted in the UTF-8 bytes a
// save writes, not in characters.
class EditLimitTest : public QObject {
    Q_OBJECT

  private slots:
    void typingStopsAtTheLastStorableByte_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const QString x(kMax - 2, QLatin1Char('x'));
        QTest::newRow("ASCII") << x << QStringLiteral("123") << x + QStringLiteral("12");
        QTest::newRow("two-byte letter fits")
            << x << QStringLiteral("é") << x + QStringLiteral("é");
        QTest::newRow("three-byte letter does not")
            << x + QStringLiteral("1") << QStringLiteral("日") << x + QStringLiteral("1");
        QTest::newRow("four-byte letter does not")
            << x << QString::fromUtf8("\xF0\x9F\x92\xB4") << x;  // one emoji: 2 UTF-16 units
    }
    void typingStopsAtTheLastStorableByte() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QLineEdit edit;
        tesuro::LimitToStorableBytes(&edit);
        edit.setText(before);
        Type(edit, typed);
        QCOMPARE(edit.text(), after);
        QVERIFY(edit.text().toUtf8().size() <= kMax);
    }

    void aTooLongPasteIsRefusedWhole() {
        QLineEdit edit;
        tesuro::LimitToStorableBytes(&edit);
        edit.setText(QStringLiteral("2000"));
        edit.insert(QString(kMax, QLatin1Char('9')));
        QCOMPARE(edit.text(), QStringLiteral("2000"));
        edit.selectAll();
        edit.insert(QString(kMax, QLatin1Char('9')));  // replacing the whole text, it fits
        QCOMPARE(edit.text(), QString(kMax, QLatin1Char('9')));
    }

    // Any text that fits is taken as typed, numbers or not: converting is the apply's part.
    void everyTextThatFitsIsTaken() {
        QLineEdit edit;
        tesuro::LimitToStorableBytes(&edit);
        Type(edit, QStringLiteral(" -1,5e3 abc;=[] "));
        QCOMPARE(edit.text(), QStringLiteral(" -1,5e3 abc;=[] "));
    }

    void theWindowsSixOptionEditsAreLimited() {
        tesuro::TForm1 form;
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
            auto* edit = tesuro::test::Child<QLineEdit>(form, name);
            QVERIFY(edit != nullptr);
            edit->setText(QString(kMax, QLatin1Char('1')));
            Type(*edit, QStringLiteral("2"));
            QCOMPARE(edit->text(), QString(kMax, QLatin1Char('1')));
        }
    }
};

TESURO_WINDOW_TEST_MAIN(EditLimitTest)
#include "edit_limit_test.moc"
