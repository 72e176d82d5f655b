// The case report of a registered case with foods and specimens: the print
// statements, the standard template, the two prepared pages and the PDF.
#include "registration/CaseReport.h"
#include "LargeDatabase.h"
#include "platform/report/DesignDocument.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchmarkMain.h"

namespace {

struct Case {
    QString id, visit;
};

// One connection for both benchmarks.
const QSqlDatabase &database()
{
    static const QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench"));
    return db;
}

std::vector<Case> casesWithLists(const QSqlDatabase &db)
{
    std::vector<Case> cases;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select DJID00, ZYGHID from YS_SYJBDJ where DJID00 in (select DJID00 from YS_SYSPMX) and rownum<=50"));
    while (q.next()) cases.push_back({q.value(0).toString(), q.value(1).toString()});
    return cases;
}

// Statements, template and layout: what the preview waits for.
Report::PreparedReport prepare(const Case &c)
{
    TCaseReport report;
    report.Open(database(), c.id, c.visit, true);
    report.frxReport1.LoadFromFile(QStringLiteral(STANDARD_TEMPLATE));
    return report.frxReport1.PrepareReport();
}

void BM_PrepareCaseReport(benchmark::State &state)
{
    const std::vector<Case> cases = casesWithLists(database());
    size_t i = 0;
    for (auto _ : state)
        if (prepare(cases[i++ % cases.size()]).pages.size() != 2) state.SkipWithError("not two pages");
}

// The same, then written to a PDF file.
void BM_CaseReportToPdf(benchmark::State &state)
{
    const std::vector<Case> cases = casesWithLists(database());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("case.pdf"));
    size_t i = 0;
    for (auto _ : state) Report::ExportPdf(prepare(cases[i++ % cases.size()]), file);
}

// The standard template read, as each print and the designer read it.
void BM_ReadTemplate(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Report::ReadTemplateAsIs(QStringLiteral(STANDARD_TEMPLATE)));
}

// The designer's save of the standard template with one memo moved, without the disk.
void BM_SerializeTemplate(benchmark::State &state)
{
    Report::Element root = Report::ReadTemplateAsIs(QStringLiteral(STANDARD_TEMPLATE)).root;
    Report::Element &memo = root.children.last().children.last().children.first();
    Report::DesignDocument::SetNumber(memo, QStringLiteral("Left"), 12.5);
    for (auto _ : state) benchmark::DoNotOptimize(Report::SerializeTemplate(root));
}

}

BENCHMARK(BM_ReadTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareCaseReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseReportToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
