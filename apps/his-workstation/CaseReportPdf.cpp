/*
 * Checks the registration number, then runs the report export with a local data module installed
 * in the shared PluginContext. Notices and failures both go to standard error, but only a failure
 * makes the exit status 1.
 */
#include "CaseReportPdf.h"

#include "registration/CaseReport.h"
#include "host/HisErrors.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"

#include <cstdio>

int RunPrintPdf(const QSqlDatabase &db, const QString &registrationId, const QString &pdfFile)
{
    bool isNumber = false;
    registrationId.toLongLong(&isNumber);
    if (!isNumber) {
        std::fprintf(stderr, "his-workstation: --print-pdf needs a registration number (DJID00), not \"%s\"\n", qPrintable(registrationId));
        return 1;
    }
    // As an entry point does: the statements run on the data module of the call.
    TfrmDB module;
    // The module is declared before the try, so it still exists when either path resets the
    // context's pointer to it.
    try {
        module.AttachHandle(&db);
        PluginContext.DataModule = &module;
        for (const QString &notice : ExportCaseReportPdf(db, registrationId, pdfFile))
            std::fprintf(stderr, "his-workstation: %s\n", qPrintable(notice));
    } catch (const std::exception &e) {
        PluginContext.DataModule = nullptr;
        std::fprintf(stderr, "his-workstation: %s\n", qPrintable(MessageOf(e)));
        return 1;
    }
    PluginContext.DataModule = nullptr;
    return 0;
}
