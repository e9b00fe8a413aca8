// The table editor's cells judged by the engine: generated cell sets give the same verdict
// as the engine reading the text the cells spell.
#include <QTest>
#include <algorithm>
#include <random>
#include <string>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "main/fee_table_cells.h"
#include "window_test_support.h"

namespace {

using tesuro::FeeTableCells;

// The text the cells spell by the table grammar, as one would type it into the settings
// file: the reference the engine's text reader reads.
std::string SpelledText(const FeeTableCells& cells) {
    std::string text;
    const auto item = [&text](const std::string& next) {
        text += text.empty() ? next : ";" + next;
    };
    if (cells.taxIncluded) {
        item("incl");
    }
    if (!cells.minCharge.isEmpty()) {
        item("min:" + cells.minCharge.toStdString());
    }
    for (const tesuro::FeeRowCells& row : cells.rows) {
        std::string charge = row.fixed.toStdString();
        if (!row.rate.isEmpty()) {
            charge = row.rate.toStdString() + "%" + (row.fixed.isEmpty() ? "" : "+" + charge);
        }
        item((row.upper.trimmed().isEmpty() ? std::string("*") : row.upper.toStdString()) + ":" +
             charge);
    }
    if (cells.useStep) {
        item("+" + cells.stepSize.toStdString() + ":" + cells.stepFee.toStdString());
    }
    if (!cells.maxCharge.isEmpty()) {
        item("max:" + cells.maxCharge.toStdString());
    }
    return text;
}

// Cells of the kinds a user types: numbers, blanks, signs, exponents, rates beyond the range
// and texts that are no number. No cell holds the grammar's own marks (";", ":", "%", "*", or a
// "+" before an upper), which the text would read as structure: the editor reads them cell by
// cell, as numbers that they are not.
class CellSets {
  public:
    explicit CellSets(unsigned seed) : random_(seed) {}

    FeeTableCells Next() {
        static const char* const kUppers[] = {"",       "",       " ",      "50000",
                                              "100000", "100000", "200000", "1e6",
                                              "-100",   "abc",    "9E14",   "300000.5"};
        static const char* const kFixed[] = {
            "", "", "0", "55", "99", "-10", "1E14", "x", "922337203685477", " 7 "};
        static const char* const kRates[] = {"",    "",     "",      "0.5",   "100",
                                             "150", "-0.1", "1E300", "0.099", "y"};
        static const char* const kMoney[] = {"", "", "0", "1000", "-5", "z", "2750"};
        // The plan's bounds: -1 and -5 are refused, a charge finer than the ten-thousandth of
        // a yen too.
        static const char* const kBounds[] = {"",  "",     "",     "",   "",   "",
                                              "0", "1000", "2750", "55", "-1", "0.00001"};
        FeeTableCells cells;
        const int rows = Pick(5);
        for (int i = 0; i < rows; ++i) {
            cells.rows.push_back({From(kUppers), From(kFixed), From(kRates)});
        }
        cells.useStep = Pick(3) == 0;
        cells.stepSize = From(kMoney);
        cells.stepFee = From(kMoney);
        cells.taxIncluded = Pick(2) == 0;
        cells.minCharge = From(kBounds);
        cells.maxCharge = From(kBounds);
        return cells;
    }

  private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <std::size_t N>
    QString From(const char* const (&pool)[N]) {
        return QString::fromLatin1(pool[Pick(static_cast<int>(N))]);
    }

    std::mt19937 random_;
};

bool OnlyRangeProblems(const std::vector<tesuro::FeeTableProblem>& problems) {
    for (const tesuro::FeeTableProblem& problem : problems) {
        if (problem.kind != tesuro::FeeTableProblemKind::RateOutOfRange &&
            problem.kind != tesuro::FeeTableProblemKind::ChargeOutOfRange &&
            problem.kind != tesuro::FeeTableProblemKind::MinChargeOutOfRange &&
            problem.kind != tesuro::FeeTableProblemKind::MaxChargeOutOfRange) {
            return false;
        }
    }
    return !problems.empty();
}

}  // namespace

class FeeTableCellsTest : public QObject {
    Q_OBJECT

  private slots:
    // Accepted by the editor exactly when the engine reads the spelled text as a table a
    // schedule may use, with the same canonical text; a range fault names the same row.
    void theEditorJudgesAsTheEngineReads() {
        CellSets sets(20261217);
        int accepted = 0;
        for (int n = 0; n < 20000; ++n) {
            const FeeTableCells cells = sets.Next();
            const std::string spelled = SpelledText(cells);
            const tesuro::CellsVerdict verdict = tesuro::JudgeCells(cells);
            std::optional<std::string> engineText;
            std::size_t engineRow = 0;
            try {
                const std::optional<tesuro::FeeTable> table =
                    tesuro::ChargeableFeeTableFromText(spelled);
                engineText = table ? tesuro::FeeTableText(*table) : std::string();
            } catch (const tesuro::FeeTableError& e) {
                engineRow = e.row();
            }
            const QByteArray what = QByteArray::fromStdString("'" + spelled + "'");
            QVERIFY2(verdict.text == engineText, what.constData());
            if (OnlyRangeProblems(verdict.problems)) {
                // The item of the spelled text, "incl", "min" and "max" counted, the first
                // in the order of the text.
                QVERIFY2(*std::min_element(verdict.items.begin(), verdict.items.end()) == engineRow,
                         what.constData());
            }
            accepted += verdict.text.has_value();
        }
        // The generated sets reach both verdicts often enough to mean something.
        QVERIFY(accepted > 1000);
        QVERIFY(accepted < 19000);
    }

    // A table's cells make the table again, with its minimum, maximum and tax mark.
    void cellsOfATableMakeItAgain() {
        for (const char* text : {"incl;min:2750;1000000:1.21%;2000000:0.913%+2970;*:241890",
                                 "500000:0;1000000:1100;+1000000:1100;max:110000", "*:0"}) {
            const std::optional<tesuro::FeeTable> table = tesuro::FeeTableFromText(text);
            QVERIFY2(tesuro::TableOfCells(tesuro::CellsOfTable(table)) == table, text);
            QCOMPARE(tesuro::JudgeCells(tesuro::CellsOfTable(table)).text, std::string(text));
        }
        QCOMPARE(tesuro::JudgeCells(FeeTableCells{}).text, std::string());
    }

    // A cell is read as a number of its own: a signed bound on the last row stays a row, where
    // the same text in the file would read as a step.
    void aCellStaysInItsRow() {
        FeeTableCells cells;
        cells.rows = {{"100000", "50", ""}, {"+200000", "90", ""}};
        QCOMPARE(tesuro::JudgeCells(cells).text, std::string("100000:50;200000:90"));
        const std::optional<tesuro::FeeTable> spelled =
            tesuro::FeeTableFromText(SpelledText(cells));
        QVERIFY(spelled && spelled->step);
    }
};

TESURO_WINDOW_TEST_MAIN(FeeTableCellsTest)

#include "fee_table_cells_test.moc"
