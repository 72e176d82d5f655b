// The case query window on the large benchmark database: listing a whole
// year into the grid, and one column filter over that list.
#include "ColumnFilterProxy.h"
#include "DataSet.h"
#include "DateFormats.h"
#include "LargeDatabase.h"
#include "UnitDB.h"
#include "UnitYS_SYJBBRXX.h"
#include "hisprivate.h"

#include <QApplication>
#include <QDateEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNameColumn = 1;

// The window, shown, with every visit of 2026 chosen.
struct YearList {
    YearList() : db(OpenLargeDatabase(QStringLiteral("bench")))
    {
        InitDateFormats();
        module.AttachHandle(&db);
        PluginContext.DataModule = &module;
        PluginContext.VisitKind = QStringLiteral("-1");
        window.show();
        window.DtpFrom->setDate(QDate(2026, 1, 1));
        window.DtpEnd->setDate(QDate(2026, 12, 31));
    }
    ~YearList() { PluginContext.DataModule = nullptr; }

    QSqlDatabase db;
    TfrmDB module;
    TFrmYS_SYJBBRXX window;
};

void BM_ListAYear(benchmark::State &state)
{
    YearList list;
    for (auto _ : state) {
        list.window.btnQuery->click();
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

}

BENCHMARK(BM_ListAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnFilterOverAYear)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
