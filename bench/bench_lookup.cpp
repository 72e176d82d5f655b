// One search of the hint window as the user types into it: the window query
// on the large database's 30 000-code diagnosis view and the refill of the
// grid with at most 30 rows.
#include "platform/data/DatabaseAlias.h"
#include "registration/DiagnosisLookup.h"
#include "controls/DisPlayInputBDE.h"
#include "controls/InputEditBDE.h"
#include "LargeDatabase.h"
#include "controls/LookupRowModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char *const kPrefixes[] = {"xj", "jx", "gr", "zd", "fy", "sy", "jz", "bx", "cy", "wy", "mx", "dx"};
constexpr int kPrefixCount = int(sizeof(kPrefixes) / sizeof(kPrefixes[0]));

bool WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The registration window's disease-name lookup, opened by typing a letter.
struct OpenLookup {
    QWidget form;
    TInputEditBDE *edit = new TInputEditBDE(&form);
    TfrmdisplayinputBDE *hint = edit->HintWindow();

    OpenLookup()
    {
        QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench-lookup"));
        DatabaseAlias::bind(QStringLiteral("His_DB"), db);

        ConfigureDiagnosisLookup(*edit);

        (new QVBoxLayout(&form))->addWidget(edit);
        form.show();
        form.activateWindow();
        if (!WaitFor([this] { return form.isActiveWindow(); })) Fail("the form does not become active");
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        if (!WaitFor([this] { return hint->isVisible(); })) Fail("the hint window does not open");
    }

    [[noreturn]] static void Fail(const char *why)
    {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }
};

// Made on first use and released before the application object: widgets must not outlive it.
std::unique_ptr<OpenLookup> lookupWindow;

OpenLookup &Lookup()
{
    if (!lookupWindow) lookupWindow = std::make_unique<OpenLookup>();
    return *lookupWindow;
}

// Typing changes the window's text, which runs the search and refills the grid.
void Search(OpenLookup &lookup, int i, benchmark::State &state)
{
    lookup.hint->EditInput->setText(QString::fromLatin1(kPrefixes[i % kPrefixCount]));
    if (lookup.hint->Rows().rowCount() == 0) state.SkipWithError("a search found nothing");
}

void BM_HintSearch(benchmark::State &state)
{
    OpenLookup &lookup = Lookup();
    int i = 0;
    for (auto _ : state) Search(lookup, i++, state);
}

// The same, with the window painted as the user then sees it.
void BM_HintSearchPainted(benchmark::State &state)
{
    OpenLookup &lookup = Lookup();
    int i = 0;
    for (auto _ : state) {
        Search(lookup, i++, state);
        lookup.hint->repaint();
    }
}

// The same, each search listing rows not shown before (the window keeps the texts it laid out).
void BM_HintSearchPaintedNewRows(benchmark::State &state)
{
    OpenLookup &lookup = Lookup();
    QStringList prefixes;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench-lookup")));
    q.exec(QStringLiteral("select distinct substr(PYSM00, 1, 3) from vw_xt_icd900"));
    while (q.next()) prefixes << q.value(0).toString();
    qsizetype i = 0;
    for (auto _ : state) {
        lookup.hint->EditInput->setText(prefixes.at(i++ % prefixes.size()));
        lookup.hint->repaint();
    }
    state.counters["prefixes"] = double(prefixes.size());
}

}

BENCHMARK(BM_HintSearch)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HintSearchPainted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HintSearchPaintedNewRows)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lookupWindow.reset();
    return 0;
}
