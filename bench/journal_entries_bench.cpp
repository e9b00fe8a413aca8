// The journal window's entries table filled from journals of 10^4 and 10^5 entries, behind
// the sorting proxy and the view the window puts before it, sorted by trade date as the window
// opens: what the window's thread does when a read of the journal ends. "RowByRow" is the way
// the table was filled before, items appended a row at a time behind the proxy, kept for
// comparison.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal_rows.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "window_bench_main.h"

namespace {

using namespace tesuro;

using bench::RowsOf;

// A journal of that many entries read by the window's store.
struct Read {
    QTemporaryDir folder;
    std::unique_ptr<JournalStore> store;

    explicit Read(int entries) {
        const std::filesystem::path file =
            folder.filePath(QStringLiteral("journal.db")).toStdString();
        {
            Journal journal(file);
            ImportFile(journal, RowsOf(entries), std::nullopt);
        }
        store = std::make_unique<JournalStore>(file);
        store->Load();
        while (store->isLoading() || !store->isOpen()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }
};

void FillBehindTheProxy(benchmark::State& state) {
    Read read(int(state.range(0)));
    EntryTable table;
    EntryFilter shown;
    shown.setSortRole(kSortRole);
    shown.setSourceModel(&table);
    QTableView view;
    view.setModel(&shown);
    view.horizontalHeader()->setSortIndicator(kDateColumn, Qt::AscendingOrder);
    view.setSortingEnabled(true);
    for (auto _ : state) {
        FillEntries(table, *read.store);
        benchmark::DoNotOptimize(shown.rowCount());
    }
}
BENCHMARK(FillBehindTheProxy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void RowByRow(benchmark::State& state) {
    Read read(int(state.range(0)));
    QStandardItemModel table;
    EntryFilter shown;
    shown.setSortRole(kSortRole);
    shown.setSourceModel(&table);
    QTableView view;
    view.setModel(&shown);
    view.horizontalHeader()->setSortIndicator(kDateColumn, Qt::AscendingOrder);
    view.setSortingEnabled(true);
    for (auto _ : state) {
        table.clear();
        for (const Entry& e : read.store->contents().entries) {
            QList<QStandardItem*> row;
            for (int column = 0; column < kEntryColumnCount; ++column) {
                auto* item = new QStandardItem(QString::number(e.shares + column));
                item->setData(qlonglong(e.price.raw + column), kSortRole);
                row << item;
            }
            row[0]->setText(QString::fromStdString(DateText(e.date)));
            row[0]->setData(row[0]->text(), kSortRole);
            row[0]->setData(qlonglong(e.id), kEntryIdRole);
            row[0]->setData(qlonglong(e.account), kAccountRole);
            row[0]->setData(e.date.year, kYearRole);
            row[kCodeColumn]->setText(QString::fromStdString(e.code));
            table.appendRow(row);
        }
        benchmark::DoNotOptimize(shown.rowCount());
    }
}
BENCHMARK(RowByRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return tesuro::bench::RunWindowBenchmarks(argc, argv);
}
