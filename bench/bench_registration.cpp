// Opening the registration window for a registered case: dictionaries,
// address cascade and the case load, on the large benchmark database.
#include "host/DateFormats.h"
#include "LargeDatabase.h"
#include "host/PluginCallScope.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include "BenchmarkMain.h"

namespace {

// Times one registration window per iteration, from construction through show to destruction,
// cycling through case keys that are read once before the timed loop starts.
struct Case {
    QString id, visit, date;
};

void BM_OpenRegisteredCase(benchmark::State &state)
{
    QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench"));
    InitDateFormats();
    PluginCallScope call(&db);
    std::vector<Case> cases;
    QSqlQuery q(db);
    // Keeps the ids divisible by 211, such as 211, 422 and 633, so the sample is spread over the
    // table.
    q.exec(QStringLiteral("select DJID00, ZYGHID, JZRQ00 from YS_SYJBDJ where mod(DJID00, 211) = 0"));
    while (q.next()) cases.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    size_t i = 0;
    for (auto _ : state) {
        const Case &c = cases[i++ % cases.size()];
        // Built anew in each iteration, so no window state carries over; its destructor is timed
        // too.
        TFrmYS_SYXJBDJ window;
        window.RegistrationId = c.id;
        window.VisitId = c.visit;
        window.VisitDate = c.date;
        window.OpenMode = QStringLiteral("0");
        window.show();
        if (window.LoadFailed() || !window.qryData.isValid()) state.SkipWithError("the case did not load");
        benchmark::DoNotOptimize(window.EditHZXM);
    }
}

}

BENCHMARK(BM_OpenRegisteredCase)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; this
    // replaces any value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
