// corvane template-check FILE [--rewrite OUT]: what of a report template will
// not print as its designer meant, one line each; exit 3 when anything is listed.
#include "Subcommand.h"

#include "host/HisErrors.h"
#include "platform/report/TemplateCheck.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"
#include "registration/CaseReport.h"

#include <QFile>
#include <cstdio>

namespace {

constexpr int kFindingsListed = 3;

const QCommandLineOption kRewrite(QStringLiteral("rewrite"), QStringLiteral("Also writes the template back through the designer's writer to OUT, which must then equal FILE byte for byte."),
                                  QStringLiteral("OUT"));

void declare(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The report template (.fr3) to check."));
    p.addOption(kRewrite);
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first line at which two files differ, counted from 1; 0 when they are the same.
int firstDifferentLine(const QByteArray &a, const QByteArray &b)
{
    if (a == b) return 0;
    int line = 1;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()) && a.at(i) == b.at(i); ++i)
        if (a.at(i) == '\n') ++line;
    return line;
}

// Writes the template back and compares; false once it has said why.
bool rewrite(const Report::ReportTemplate &report, const QString &out)
{
    Report::WriteTemplate(report.root, out);
    const int line = firstDifferentLine(contents(report.fileName), contents(out));
    if (line > 0) Job::Fail(QStringLiteral("写回的“%1”与原文件从第 %2 行起不同").arg(out).arg(line));
    return line == 0;
}

int run(Job &job)
{
    const QString fileName = job.Positional(0);
    if (fileName.isEmpty()) return job.Usage(QStringLiteral("template-check needs the template file"));
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    try {
        const Report::ReportTemplate report = Report::ReadTemplateAsIs(fileName);
        const QList<Report::CheckFinding> findings = Report::CheckTemplate(report, CaseReportData(db));
        for (const Report::CheckFinding &f : findings)
            std::printf("%s\n", QStringLiteral("%1:%2: %3: %4").arg(fileName).arg(f.line).arg(f.name, f.text).toUtf8().constData());
        std::printf("%s\n", QStringLiteral("%1 处不会按设计印出。").arg(findings.size()).toUtf8().constData());
        if (job.arguments.isSet(kRewrite) && !rewrite(report, job.arguments.value(kRewrite))) return 1;
        return findings.isEmpty() ? 0 : kFindingsListed;
    } catch (const std::exception &e) {
        return Job::Fail(MessageOf(e));
    }
}

}

extern const Subcommand TemplateCheckCommand{
    .name = "template-check",
    .synopsis = "FILE [--rewrite OUT]",
    .summary = "Lists what of a report template will not print as designed (objects, bands, expressions, formats, scripts, "
               "data the case report does not supply); exit 3 when anything is listed.",
    .declare = declare,
    .run = run,
    .drawsText = true, // a template's objects are read with their fonts
};
