// corvane check-export --from YYYYMMDD --to YYYYMMDD [filters]: the problems
// the national import would find in the workbook of the same filters, one
// tab-separated line each; exit 3 when one of them is an error.
#include "Subcommand.h"

#include "CaseFilterOptions.h"
#include "TabSeparated.h"
#include "surveillance/CaseCheck.h"
#include "surveillance/CaseRecords.h"

#include <QDateTime>
namespace {

constexpr int kErrorsFound = 3;

void declare(QCommandLineParser &p)
{
    DeclareCaseFilter(p);
}

// 卡片号, 患者, 门诊号, 严重程度, sheet, column, 问题.
void print(const CaseRecord &c, const CaseProblem &p)
{
    PrintTabSeparated({c.card, c.patient, c.outpatient, SeverityText(p.severity), p.sheet, p.column, p.text});
}

int run(Job &job)
{
    CaseExportFilter filter;
    if (const QString mistake = ReadCaseFilter(job.arguments, filter); !mistake.isEmpty()) return job.Usage(mistake);
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    try {
        const QList<CaseRecord> cases = ReadCaseRecords(db, filter);
        const QList<CaseProblem> problems = CheckCases(cases, QDateTime::currentDateTime());
        for (const CaseProblem &p : problems) print(cases.at(p.caseIndex), p);
        return CasesWithErrors(problems) > 0 ? kErrorsFound : 0;
    } catch (const std::exception &e) {
        return Job::Fail(QString::fromUtf8(e.what()));
    }
}

}

extern const Subcommand CheckExportCommand{
    .name = "check-export",
    .synopsis = "--from YYYYMMDD --to YYYYMMDD [--status 0|1|-1] [--kind 0|1|-1] [--doctor ID] [--dept NUMBER]",
    .summary = "Prints what the national import would refuse (错误) or question (提示) in the workbook of the filters; exit 3 on an error.",
    .declare = declare,
    .run = run,
};
