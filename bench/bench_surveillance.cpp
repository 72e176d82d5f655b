// The case check and the grouping of possible clusters over a year of the
// large benchmark database (22 500 listed rows, 20 000 cases): each reads the
// export's rows through its own statements, one per sheet and part of the
// year, and runs over every case. A check includes freeing what it read.
#include "LargeDatabase.h"
#include "surveillance/CaseCheck.h"
#include "surveillance/CaseClusters.h"
#include "surveillance/CaseRecords.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include "BenchmarkMain.h"

namespace {

const CaseExportFilter kYear{QDate(2026, 1, 1), QDate(2026, 12, 31), {}, {}, {}, {}};
const QDateTime kNow(QDate(2027, 1, 2), QTime(9, 0));

QSqlDatabase bench()
{
    static QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench"));
    return db;
}

void BM_ReadAYear(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ReadCaseRecords(bench(), kYear));
    state.counters["cases"] = double(ReadCaseRecords(bench(), kYear).size());
}

void BM_CheckAYear(benchmark::State &state)
{
    qsizetype problems = 0;
    for (auto _ : state) problems = CheckCases(ReadCaseRecords(bench(), kYear), kNow).size();
    state.counters["problems"] = double(problems);
}

void BM_RulesAlone(benchmark::State &state)
{
    const QList<CaseRecord> cases = ReadCaseRecords(bench(), kYear);
    for (auto _ : state) benchmark::DoNotOptimize(CheckCases(cases, kNow));
}

void BM_GroupAYear(benchmark::State &state)
{
    qsizetype groups = 0;
    for (auto _ : state) groups = FindClusters(ReadCaseRecords(bench(), kYear, CaseParts::ForClusters)).size();
    state.counters["groups"] = double(groups);
}

void BM_GroupingAlone(benchmark::State &state)
{
    const QList<CaseRecord> cases = ReadCaseRecords(bench(), kYear, CaseParts::ForClusters);
    for (auto _ : state) benchmark::DoNotOptimize(FindClusters(cases));
}

}

BENCHMARK(BM_ReadAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupingAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
