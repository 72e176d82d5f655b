// Loading a year of registered cases, every column, into the in-memory data
// set, against reading the same rows from the query alone.
#include "platform/data/DataSet.h"
#include "LargeDatabase.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include "BenchmarkMain.h"

namespace {

const QString kYear = QStringLiteral("select * from YS_SYJBDJ where CZRQ00 between '20260101' and '20261231'");

// Returns the query executed but before its first row, so the caller's first next() or Load starts
// at the beginning. Forward-only must be set before exec and spares the query from caching rows it
// has passed.
QSqlQuery runYear(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(kYear);
    return q;
}

void BM_ReadYearFromQuery(benchmark::State &state)
{
    QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench-query"));
    for (auto _ : state) {
        // The statement runs again in each iteration, here and in the data set benchmark, so the
        // difference between the two times is the cost of storing the rows.
        QSqlQuery q = runYear(db);
        const int columns = q.record().count();
        qint64 rows = 0;
        while (q.next()) {
            // Keeps the compiler from dropping a value that is read but not used.
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        state.counters["rows"] = double(rows);
    }
}

void BM_LoadYearIntoDataSet(benchmark::State &state)
{
    QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench-dataset"));
    // Declared outside the loop, so each pass loads into the same data set.
    DataSet data;
    for (auto _ : state) {
        QSqlQuery q = runYear(db);
        data.Load(q);
        state.counters["rows"] = data.RowCount();
    }
}

}

BENCHMARK(BM_ReadYearFromQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadYearIntoDataSet)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
