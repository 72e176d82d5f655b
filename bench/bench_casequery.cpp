// The case query window on the large benchmark database: listing a day, a
// month and a whole year into the grid, and until its clusters show; one
// column filter over a year, and the list statement alone on raw sqlite3.
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"
#include "host/DateFormats.h"
#include "LargeDatabase.h"
#include "host/PluginCallScope.h"
#include "casequery/BackgroundRead.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/hisprivate.h"

#include <QApplication>
#include <QDateEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include "BenchmarkMain.h"

namespace {

constexpr int kNameColumn = 1;

// The ranges listed, by the benchmark's argument.
enum Range { Day, Month, Year };
const QDate kFirstDay[] = {QDate(2026, 3, 16), QDate(2026, 3, 1), QDate(2026, 1, 1)};
const QDate kLastDay[] = {QDate(2026, 3, 16), QDate(2026, 3, 31), QDate(2026, 12, 31)};

// The window, shown, with the visits of a range chosen.
struct YearList {
    explicit YearList(Range range = Year) : db(OpenLargeDatabase(QStringLiteral("bench")))
    {
        InitDateFormats();
        PluginContext.VisitKind = QStringLiteral("-1");
        window.show();
        window.DtpFrom->setDate(kFirstDay[range]);
        window.DtpEnd->setDate(kLastDay[range]);
    }
    QSqlDatabase db;
    PluginCallScope call{&db};
    TFrmYS_SYJBBRXX window;
};

void BM_ListAYear(benchmark::State &state)
{
    YearList list(Range(state.range(0)));
    for (auto _ : state) {
        list.window.btnQuery->click();
        if (!list.window.queryMBXX->IsOpen()) state.SkipWithError("the list query failed");
    }
    state.counters["rows"] = list.window.queryMBXX->RowCount();
}

// Until the column 聚集 and the line above the list show the range's clusters, found after the list shows.
void BM_ListAndClusters(benchmark::State &state)
{
    YearList list(Range(state.range(0)));
    for (auto _ : state) {
        list.window.btnQuery->click();
        while (list.window.clusterSearch->Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!list.window.queryMBXX->IsOpen()) state.SkipWithError("the list query failed");
    }
    state.counters["rows"] = list.window.queryMBXX->RowCount();
}

void BM_ColumnFilterOverAYear(benchmark::State &state)
{
    YearList list;
    list.window.btnQuery->click();
    ColumnCondition byName;
    byName.column = kNameColumn;
    byName.text = QStringLiteral("王");
    for (auto _ : state) {
        list.window.columnFilters->AddCondition(byName);
        state.PauseTiming();
        state.counters["kept"] = list.window.columnFilters->rowCount();
        list.window.columnFilters->ClearConditions();
        state.ResumeTiming();
    }
    state.counters["rows"] = list.window.queryMBXX->RowCount();
}

// The statement the window runs for a range, on raw sqlite3 set up as the
// driver is, stepping and reading every value.
void BM_ListStatementRaw(benchmark::State &state)
{
    const Range range = Range(state.range(0));
    const QByteArray sql = "select a.*   from VW_YS_SYJBDJ a where 1=1 \n and GHRQ00>='"
        + kFirstDay[range].toString(u"yyyyMMdd").toUtf8() + "'\n and GHRQ00<='"
        + kLastDay[range].toString(u"yyyyMMdd").toUtf8() + "'";
    sqlite3 *db = RawLargeDatabase();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                sqlite3_value *v = sqlite3_column_value(s, i);
                if (sqlite3_value_type(v) == SQLITE_TEXT) benchmark::DoNotOptimize(sqlite3_value_text(v));
            }
            ++rows;
        }
        sqlite3_reset(s);
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(s);
}

}

BENCHMARK(BM_ListAYear)->Arg(Day)->Arg(Month)->Arg(Year)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAndClusters)->Arg(Day)->Arg(Month)->Arg(Year)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListStatementRaw)->Arg(Day)->Arg(Month)->Arg(Year)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnFilterOverAYear)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
