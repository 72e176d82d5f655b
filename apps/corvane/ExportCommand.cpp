// corvane export OUT.xlsx --from YYYYMMDD --to YYYYMMDD [filters]: the
// case-import workbook of the query window's 导出, for scheduled reporting.
#include "Subcommand.h"

#include "CaseFilterOptions.h"
#include "casequery/CaseExport.h"

namespace {

void declare(QCommandLineParser &p)
{
    // Being the first positional argument declared, it is the one run reads at index 0.
    p.addPositionalArgument(QStringLiteral("OUT.xlsx"), QStringLiteral("The workbook to write."));
    DeclareCaseFilter(p);
}

int run(Job &job)
{
    const QString output = job.Positional(0);
    // Positional answers empty text when the argument is missing, so this covers both a missing
    // and an empty name.
    if (output.isEmpty()) return job.Usage(QStringLiteral("export needs a file name"));
    CaseExportFilter filter;
    // The filters are checked before the database is opened, so a mistake in them neither connects
    // nor reaches the output file.
    if (const QString mistake = ReadCaseFilter(job.arguments, filter); !mistake.isEmpty()) return job.Usage(mistake);
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    try {
        // Failures arrive as exceptions and become status 1 below; success prints nothing.
        ExportCases(db, filter, output);
    } catch (const std::exception &e) {
        return Job::Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}

}

// The unset members keep their defaults: the command takes the connection options and runs without
// fonts.
extern const Subcommand ExportCommand{
    .name = "export",
    .synopsis = "OUT.xlsx --from YYYYMMDD --to YYYYMMDD [--status 0|1|-1] [--kind 0|1|-1] [--doctor ID] [--dept NUMBER]",
    .summary = "Writes the case-import workbook of the cases the filters select, as the query window's 导出 does.",
    .declare = declare,
    .run = run,
};
