// corvane print-pdf DJID00 OUT.pdf: a registration's case report through the
// plug-in's report code and the template beside this program.
#include "Subcommand.h"

#include "host/HisErrors.h"
#include "host/PluginCallScope.h"
#include "registration/CaseReport.h"

namespace {

void declare(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("DJID00"), QStringLiteral("The registration number."));
    p.addPositionalArgument(QStringLiteral("OUT.pdf"), QStringLiteral("The PDF file to write."));
}

int run(Job &job)
{
    const QString registration = job.Positional(0), pdfFile = job.Positional(1);
    if (pdfFile.isEmpty()) return job.Usage(QStringLiteral("print-pdf needs the registration and the PDF file"));
    bool isNumber = false;
    registration.toLongLong(&isNumber);
    if (!isNumber) return Job::Fail(QStringLiteral("print-pdf needs a registration number (DJID00), not \"%1\"").arg(registration));
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    try {
        PluginCallScope call(&db); // the statements run on the data module of a call, as in the window
        for (const QString &notice : ExportCaseReportPdf(db, registration, pdfFile)) Job::Tell(notice);
    } catch (const std::exception &e) {
        return Job::Fail(MessageOf(e));
    }
    return 0;
}

}

extern const Subcommand PrintPdfCommand{
    .name = "print-pdf",
    .synopsis = "DJID00 OUT.pdf",
    .summary = "Writes the case report of registration DJID00 to OUT.pdf; a missing registration or template writes no file.",
    .declare = declare,
    .run = run,
    .drawsText = true,
};
