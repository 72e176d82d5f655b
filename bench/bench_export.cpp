// The workbook export on the large benchmark database (20 000 registrations
// with foods, specimens and symptoms), against a short openpyxl script that
// writes the same cells and formats from the same query results. Both run as
// processes of their own, so each one's time and peak memory are its own;
// /2000 and /20000 are the number of registered cases exported.
#include "casequery/CaseExport.h"
#include "casequery/CaseWorkbookSheets.h"
#include "LargeDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

QTemporaryDir *workDir;

struct ChildRun {
    double seconds = 0, peakMiB = 0;
    QByteArray output;
};

// Runs a program to its end under /usr/bin/time (Debian's "time"), which
// reports the program's own peak memory: a child's ru_maxrss would also count
// the pages it shared with this process before it started the program.
ChildRun runChild(const QStringList &args)
{
    const QString outFile = workDir->filePath(QStringLiteral("child.out"));
    const QString peakFile = workDir->filePath(QStringLiteral("child.peak"));
    std::vector<QByteArray> bytes{"/usr/bin/time", "-f", "%M", "-o", QFile::encodeName(peakFile)};
    for (const QString &a : args) bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(outFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildRun run;
    run.seconds = -1;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QFile peak(peakFile), out(outFile);
    if (peak.open(QIODevice::ReadOnly)) run.peakMiB = peak.readAll().trimmed().toDouble() / 1024.0;
    if (out.open(QIODevice::ReadOnly)) run.output = out.readAll();
    return run;
}

// The last visit date of the first `cases` registrations of the year.
QString lastDateOf(int cases)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench")));
    q.exec(QStringLiteral("select GHRQ00 from (select GHRQ00 from VW_YS_SYJBDJ where ZT0000=1 order by GHRQ00) where rownum<=%1").arg(cases));
    QString last;
    while (q.next()) last = q.value(0).toString();
    return last;
}

CaseExportFilter registeredUpTo(const QString &last)
{
    return {QDate(2026, 1, 1), QDate::fromString(last, QStringLiteral("yyyyMMdd")), 1, {}, {}, {}};
}

QString columnLetters(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26) name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// A sheet's heading rows and merges, as the export writes them.
void addHeadings(const WorkbookSheet &s, QJsonObject &sheet)
{
    QJsonArray row1, row2, merges;
    for (int c = 0; c < s.columns.size(); ++c) {
        const SheetColumn &col = s.columns.at(c);
        row1.append(col.heading);
        row2.append(col.subHeading);
        if (s.headingRows < 2) continue;
        const QString first = columnLetters(c + 1);
        if (col.subHeading.isEmpty()) {
            merges.append(first + QStringLiteral("1:") + first + u'2');
            continue;
        }
        int last = c;
        while (last + 1 < s.columns.size() && s.columns.at(last + 1).heading == col.heading) {
            ++last;
            row1.append(QString());
            row2.append(s.columns.at(last).subHeading);
        }
        merges.append(first + QStringLiteral("1:") + columnLetters(last + 1) + u'1');
        c = last;
    }
    sheet["headings"] = s.headingRows == 2 ? QJsonArray{row1, row2} : QJsonArray{row1};
    sheet["merges"] = merges;
}

// The six statements' results and the sheets' layout, for the openpyxl script.
QString dumpQueryResults(const CaseExportFilter &filter, int cases)
{
    const QString file = workDir->filePath(QStringLiteral("results-%1.json").arg(cases));
    QJsonArray sheets;
    for (const WorkbookSheet &s : CaseWorkbookSheets()) {
        QJsonObject sheet{{"name", s.name}, {"centred", s.centredColumns}};
        QJsonObject widths;
        for (auto it = s.wideColumns.cbegin(); it != s.wideColumns.cend(); ++it) widths[QString::number(it.key())] = it.value();
        sheet["widths"] = widths;
        addHeadings(s, sheet);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench")));
        q.setForwardOnly(true);
        q.exec(SheetStatement(s, filter));
        QJsonArray rows;
        while (q.next()) {
            QJsonArray values;
            for (int i = 0; i < q.record().count(); ++i) values.append(q.value(i).toString());
            rows.append(values);
        }
        sheet["rows"] = rows;
        sheets.append(sheet);
    }
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(sheets).toJson(QJsonDocument::Compact));
    return file;
}

void BM_ExportInProcess(benchmark::State &state)
{
    const CaseExportFilter filter = registeredUpTo(lastDateOf(int(state.range(0))));
    const QString out = workDir->filePath(QStringLiteral("in-process.xlsx"));
    for (auto _ : state) ExportCases(QSqlDatabase::database(QStringLiteral("bench")), filter, out);
}

// The six statements alone, every value read as text: the part of the export that is the database's.
void BM_StatementsOnly(benchmark::State &state)
{
    const CaseExportFilter filter = registeredUpTo(lastDateOf(int(state.range(0))));
    for (auto _ : state)
        for (const WorkbookSheet &s : CaseWorkbookSheets()) {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench")));
            q.setForwardOnly(true);
            q.exec(SheetStatement(s, filter));
            const int columns = q.record().count();
            while (q.next())
                for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i).toString());
        }
}

// One sheet's statement alone (sheets in tab order, 0 "病例信息" to 5 "标本信息"), for 20 000 cases.
void BM_SheetStatement(benchmark::State &state)
{
    const CaseExportFilter filter = registeredUpTo(lastDateOf(20000));
    const WorkbookSheet &s = CaseWorkbookSheets().at(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("bench")));
        q.setForwardOnly(true);
        q.exec(SheetStatement(s, filter));
        const int columns = q.record().count();
        for (rows = 0; q.next(); ++rows)
            for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i).toString());
    }
    state.counters["rows"] = rows;
}

// /cases/0 on every core, /cases/2 on two (as on CI's machines), where the
// statements read ahead compete with the writing.
void BM_ExportProcess(benchmark::State &state)
{
    const QString last = lastDateOf(int(state.range(0)));
    QStringList command;
    if (state.range(1) == 2) command << QStringLiteral("/usr/bin/taskset") << QStringLiteral("-c") << QStringLiteral("0,1");
    command << QStringLiteral(CORVANE) << QStringLiteral("export") << QStringLiteral("--db") << LargeDatabaseFile()
            << workDir->filePath(QStringLiteral("process.xlsx")) << QStringLiteral("--from") << QStringLiteral("20260101")
            << QStringLiteral("--to") << last << QStringLiteral("--status") << QStringLiteral("1");
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = runChild(command);
        if (run.seconds < 0) state.SkipWithError("corvane export failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_OpenpyxlProcess(benchmark::State &state)
{
    const QString dump = dumpQueryResults(registeredUpTo(lastDateOf(int(state.range(0)))), int(state.range(0)));
    double peak = 0, writing = 0;
    for (auto _ : state) {
        const ChildRun run = runChild({QStringLiteral("/usr/bin/python3"), QStringLiteral(OPENPYXL_SCRIPT), dump,
                                       workDir->filePath(QStringLiteral("openpyxl.xlsx"))});
        if (run.seconds < 0) state.SkipWithError("the openpyxl script failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
        writing = run.output.trimmed().toDouble();
    }
    state.counters["peak_MiB"] = peak;
    state.counters["write_only_s"] = writing; // the script's own time, without starting and reading the dump
}

}

BENCHMARK(BM_ExportInProcess)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementsOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetStatement)->DenseRange(0, kExportSheetCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportProcess)->Args({2000, 0})->Args({2000, 2})->Args({20000, 0})->Args({20000, 2})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenpyxlProcess)->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    OpenLargeDatabase(QStringLiteral("bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
