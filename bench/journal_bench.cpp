// The journal over 100,000 entries: an import of that many rows of Tesuro's CSV into a fresh
// file (parse, fill in, match, insert, commit), reading them back, and the positions, a year
// and a planned sale derived from them. Then each command's read and figures as the command
// makes them, on journals of 10^4, 10^5 and 10^6 entries, and an import of 10^6 rows with the
// process's peak memory. Not run by ctest.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "journal/account_year.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/positions.h"
#include "journal/sale_plan.h"
#include "journal_rows.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

constexpr int kRows = 100000;
using bench::RowsOf;

const std::string& Rows() {
    static const std::string rows = RowsOf(kRows);
    return rows;
}

void BM_Import100000Rows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test_files::TempFolder folder;
        {
            Journal journal(folder.path() / "journal.db");
            state.ResumeTiming();
            benchmark::DoNotOptimize(ImportFile(journal, Rows(), std::nullopt));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading of the file alone, before any of it reaches the database.
void BM_Parse100000Rows(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseImportFile(Rows(), std::nullopt));
    }
}
BENCHMARK(BM_Parse100000Rows)->Unit(benchmark::kMillisecond);

// One journal of the rows for the derived figures.
class Filled {
  public:
    Filled() : journal_(folder_.path() / "journal.db") {
        ImportFile(journal_, Rows(), std::nullopt);
        entries_ = journal_.Entries();
        accounts_ = journal_.Accounts();
    }
    Journal& journal() { return journal_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Account>& accounts() const { return accounts_; }

  private:
    test_files::TempFolder folder_;
    Journal journal_;
    std::vector<Entry> entries_;
    std::vector<Account> accounts_;
};

Filled& Journal100000() {
    static Filled filled;
    return filled;
}

void BM_ReadEntries(benchmark::State& state) {
    Filled& f = Journal100000();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.journal().Entries());
    }
}
BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond);

void BM_Positions(benchmark::State& state) {
    Filled& f = Journal100000();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PositionsOf(f.entries()));
    }
}
BENCHMARK(BM_Positions)->Unit(benchmark::kMillisecond);

void BM_Year(benchmark::State& state) {
    Filled& f = Journal100000();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AccountYears(f.entries(), f.accounts(), 2024));
    }
}
BENCHMARK(BM_Year)->Unit(benchmark::kMillisecond);

void BM_PlannedSale(benchmark::State& state) {
    Filled& f = Journal100000();
    SalePlanQuery query;
    query.account = f.accounts()[0];
    query.code = "1000";
    query.shares = 100;
    query.target = DecimalRateFromText("10");
    query.date = CivilDate{2024, 12, 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanSale(f.entries(), query));
    }
}
BENCHMARK(BM_PlannedSale)->Unit(benchmark::kMillisecond);

// The peak resident memory of the process so far, in MB.
double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// An import of 10^6 rows into a fresh file; run alone (--benchmark_filter=Million), its peak
// is the import's.
void BM_ImportMillionRows(benchmark::State& state) {
    const std::string rows = RowsOf(1000000);
    for (auto _ : state) {
        state.PauseTiming();
        test_files::TempFolder folder;
        {
            Journal journal(folder.path() / "journal.db");
            state.ResumeTiming();
            benchmark::DoNotOptimize(ImportFile(journal, rows, std::nullopt));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ImportMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// A journal of that many entries of the rows, made once.
class Sized {
  public:
    explicit Sized(int entries) : journal_(folder_.path() / "journal.db") {
        ImportFile(journal_, RowsOf(entries), std::nullopt);
        accounts_ = journal_.Accounts();
    }
    Journal& journal() { return journal_; }
    const std::vector<Account>& accounts() const { return accounts_; }

  private:
    test_files::TempFolder folder_;
    Journal journal_;
    std::vector<Account> accounts_;
};

Sized& JournalOf(std::int64_t entries) {
    static std::map<std::int64_t, std::unique_ptr<Sized>> journals;
    std::unique_ptr<Sized>& sized = journals[entries];
    if (!sized) {
        sized = std::make_unique<Sized>(int(entries));
    }
    return *sized;
}

void BM_CommandPositions(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    for (auto _ : state) {
        const auto snapshot = j.journal().Snapshot();
        std::size_t held = 0;
        j.journal().ForEachIssue(std::nullopt, [&](const std::vector<Entry>& issue) {
            held += PositionsOf(issue).size();
        });
        benchmark::DoNotOptimize(held);
    }
}

void BM_CommandListYear(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    for (auto _ : state) {
        std::size_t listed = 0;
        j.journal().ForEachEntry(EntrySelection{std::nullopt, std::nullopt, 2021},
                                 [&](const Entry&) { ++listed; });
        benchmark::DoNotOptimize(listed);
    }
}

void BM_CommandYear(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAccountYears(j.journal(), j.accounts(), 2023));
    }
}

void BM_CommandSalesYear(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    for (auto _ : state) {
        std::size_t sold = 0;
        j.journal().ForEachIssueSold(
            SettledSpan{CivilDate{2023, 1, 1}, CivilDate{2023, 12, 31}, {}},
            [&](const std::vector<Entry>& issue) {
                for (const CostedSale& s : CostedSales(issue)) {
                    sold += s.entry.settle.year == 2023 ? 1 : 0;
                }
            });
        benchmark::DoNotOptimize(sold);
    }
}

void BM_CommandReturn(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadReturnEstimate(j.journal(), j.accounts(), 2024, {}));
    }
}

void BM_CommandPlan(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    SalePlanQuery query;
    query.account = j.accounts()[0];
    query.code = "1000";
    query.shares = 100;
    query.target = DecimalRateFromText("10");
    query.date = CivilDate{2024, 12, 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPlanSale(j.journal(), query));
    }
}

// A change: the check of the whole file under the write lock, then the account written.
void BM_CommandAccountAdd(benchmark::State& state) {
    Sized& j = JournalOf(state.range(0));
    static int added = 0;  // the names must differ over every run of the benchmark
    for (auto _ : state) {
        j.journal().AddAccount("added " + std::to_string(++added), AccountKind::kGeneral, "");
    }
}

void JournalSizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CommandPositions)->Apply(JournalSizes);
BENCHMARK(BM_CommandListYear)->Apply(JournalSizes);
BENCHMARK(BM_CommandYear)->Apply(JournalSizes);
BENCHMARK(BM_CommandSalesYear)->Apply(JournalSizes);
BENCHMARK(BM_CommandReturn)->Apply(JournalSizes);
BENCHMARK(BM_CommandPlan)->Apply(JournalSizes);
BENCHMARK(BM_CommandAccountAdd)->Apply(JournalSizes);

}  // namespace
}  // namespace tesuro
