// The display's folded lines against Qt's own wrapping of the same text in one paragraph.
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <random>

#include "main/display_memo.h"
#include "window_test_support.h"

namespace {

// The lines a plain-text view shows, paragraph by paragraph, as Qt lays them out.
QStringList ShownLines(const QPlainTextEdit& view) {
    QStringList lines;
    const QTextDocument& document = *view.document();
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        document.documentLayout()->blockBoundingRect(block);  // lays the block out
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            lines << block.text().mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
        }
    }
    return lines;
}

// A view set up as the display is, for Qt to wrap the unfolded text in.
void LikeTheDisplay(QPlainTextEdit& view, const tesuro::DisplayMemo& memo) {
    view.setFont(memo.font());
    view.setWordWrapMode(memo.wordWrapMode());
    view.setLineWrapMode(memo.lineWrapMode());
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(memo.size());
}

const QString kReport = QStringLiteral(
    "【購入費用の計算結果】\n"
    "購入単価:500 購入数:1000\n"
    "《単位株式》\n"
    "手数料:2000 消費税:100\n"
    "購入費用:502100\n");

}  // namespace

class DisplayMemoTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        memo_ = std::make_unique<tesuro::DisplayMemo>();
        memo_->setReadOnly(true);
        memo_->setWordWrapMode(QTextOption::WrapAnywhere);
        memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo_->setFixedSize(244, 177);
        memo_->show();
        reference_ = std::make_unique<QPlainTextEdit>();
        LikeTheDisplay(*reference_, *memo_);
        reference_->show();
        QVERIFY(QTest::qWaitForWindowExposed(memo_.get()));
        QVERIFY(QTest::qWaitForWindowExposed(reference_.get()));
    }
    void cleanup() {
        memo_.reset();
        reference_.reset();
    }

    // Generated runs of keys, pastes, Backspaces and whole texts (reports, long expressions,
    // recalled ones): after each step the display holds the text a plain string does, shows
    // the lines Qt wraps that text into, and each of its paragraphs lies on one line.
    void foldsAsQtWraps_data() {
        QTest::addColumn<unsigned>("seed");
        for (const unsigned seed : {1U, 2U, 3U}) {
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
        }
    }
    void foldsAsQtWraps() {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        const auto pick = [&](int below) { return static_cast<int>(random() % below); };
        const auto keys = [&](int count) {
            static const QString kKeys = QStringLiteral("0123456789/");
            QString text;
            for (int i = 0; i < count; ++i) {
                text += kKeys[pick(kKeys.size())];
            }
            return text;
        };
        QString expected;
        int mostLines = 0;
        for (int step = 0; step < 300; ++step) {
            const int what = pick(100);
            if (what < 50) {
                const QString key = what < 40 ? keys(1) : QStringLiteral("000");
                memo_->append(key);
                expected += key;
            } else if (what < 85) {
                memo_->removeLast();
                expected.chop(1);
            } else if (what < 95) {
                const QString pasted = keys(1 + pick(400));
                memo_->append(pasted);
                expected += pasted;
            } else {
                expected = what < 98 ? kReport : keys(pick(600));
                memo_->setText(expected, what % 2 == 0 ? 0 : expected.size());
            }
            QCOMPARE(memo_->text(), expected);
            reference_->setPlainText(expected);
            const QStringList lines = ShownLines(*memo_);
            QCOMPARE(lines, ShownLines(*reference_));
            QCOMPARE(lines.size(), memo_->document()->blockCount());
            mostLines = std::max(mostLines, static_cast<int>(lines.size()));
        }
        QVERIFY(mostLines > 20);
    }

    // A key changes the document at its end only, whether or not it starts a new line.
    void aKeyTouchesOnlyTheEnd() {
        memo_->setText(QString(5000, QLatin1Char('7')), 5000);
        struct Change {
            int position, removed;
        };
        QList<Change> changes;
        connect(memo_->document(), &QTextDocument::contentsChange, this,
                [&](int position, int removed, int) {
                    changes << Change{position, removed};
                });
        const int blocks = memo_->document()->blockCount();
        for (int i = 0; i < 100; ++i) {
            const int end = memo_->document()->characterCount() - 1;
            changes.clear();
            memo_->append(QStringLiteral("3"));
            QVERIFY(!changes.isEmpty());
            for (const Change& change : changes) {
                QVERIFY(change.position >= end);
                QCOMPARE(change.removed, 0);
            }
            QVERIFY(memo_->textCursor().atEnd());
        }
        QVERIFY(memo_->document()->blockCount() > blocks);
    }

    // A selection and the whole text copy without the folds, across a real line end too; the
    // view's own copy (its context menu) gives the same.
    void copiesWithoutTheFolds() {
        const QString digits = QStringLiteral("1234567890").repeated(50);
        memo_->setText(digits + "\nabc", 0);
        QVERIFY(memo_->document()->blockCount() > 3);
        QCOMPARE(memo_->selectedOrWholeText(), digits + "\nabc");

        const QStringList lines = ShownLines(*memo_);
        QTextCursor selection(memo_->document()->findBlockByNumber(1));
        selection.setPosition(memo_->document()->findBlockByNumber(2).position() + 3,
                              QTextCursor::KeepAnchor);
        memo_->setTextCursor(selection);
        QCOMPARE(memo_->selectedOrWholeText(), lines[1] + lines[2].left(3));
        memo_->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), lines[1] + lines[2].left(3));

        const QTextBlock last = memo_->document()->lastBlock();
        selection.setPosition(last.previous().position() + 2);
        selection.setPosition(last.position() + 2, QTextCursor::KeepAnchor);
        memo_->setTextCursor(selection);
        QCOMPARE(memo_->selectedOrWholeText(), lines[lines.size() - 2].mid(2) + "\nab");
        memo_->selectAll();
        memo_->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), digits + "\nabc");
    }

    // A new width or font wraps the text anew; the caret keeps its place in the text. A
    // caret where a line was folded stands at the start of the line below, as on a wrapped one.
    void foldsAgainOnANewWidthOrFont() {
        const QString text = QStringLiteral("1234567890/").repeated(40);
        const auto beforeTheCaret = [&] {
            QTextCursor caret = memo_->textCursor();
            caret.setPosition(0, QTextCursor::KeepAnchor);
            memo_->setTextCursor(caret);
            const QString before = caret.hasSelection() ? memo_->selectedOrWholeText() : "";
            caret.setPosition(caret.anchor());
            memo_->setTextCursor(caret);
            return before;
        };
        memo_->setText(text, 123);
        QCOMPARE(beforeTheCaret(), text.left(123));
        const qsizetype firstLine = ShownLines(*memo_).front().size();
        memo_->setText(text, firstLine);
        QCOMPARE(memo_->textCursor().blockNumber(), 1);
        QCOMPARE(memo_->textCursor().positionInBlock(), 0);
        memo_->setText(text, 123);

        memo_->setFixedSize(150, 177);
        reference_->setFixedSize(150, 177);
        reference_->setPlainText(text);
        QCOMPARE(memo_->text(), text);
        QCOMPARE(ShownLines(*memo_), ShownLines(*reference_));
        QCOMPARE(beforeTheCaret(), text.left(123));

        QFont larger = memo_->font();
        larger.setPointSize(larger.pointSize() * 2);
        memo_->setFont(larger);
        reference_->setFont(larger);
        QCOMPARE(memo_->text(), text);
        QCOMPARE(ShownLines(*memo_), ShownLines(*reference_));
        QCOMPARE(beforeTheCaret(), text.left(123));
    }

  private:
    std::unique_ptr<tesuro::DisplayMemo> memo_;
    std::unique_ptr<QPlainTextEdit> reference_;
};

TESURO_WINDOW_TEST_MAIN(DisplayMemoTest)
#include "display_memo_test.moc"
