#include "casequery/CaseExport.h"

#include "casequery/CaseExportError.h"
#include "casequery/CaseWorkbookWriter.h"
#include "platform/files/PendingFile.h"
#include "casequery/SheetFill.h"
#include "platform/oradb/oradb.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRowsPerProgress = 500;

// Sheets filled ahead of the one whose progress is shown: with it, one per
// core. Each reads on a connection of its own, whose caches take some 6 MiB.
int sheetsFilledAhead()
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, kExportSheetCount - 1);
}

// The embedded database in a file can be read on connections of their own,
// a sheet each. A server's connection is used as the host handed it over:
// the host's session, whose password Qt need not keep.
bool readsOnOwnConnections(const QSqlDatabase &db)
{
    return db.driverName() == OraDb::kDriverName && QFileInfo(db.databaseName()).isFile();
}

// Reports the sheet's progress while it is filled; throws when cancelled.
void fillSheet(SheetFill &fill, int sheet, int sheetsDone, const ExportProgress &progress)
{
    const WorkbookSheet &layout = CaseWorkbookSheets().at(sheet);
    const auto goOn = [&](int written) { return !progress || progress(sheetsDone, layout.name, written); };
    if (!goOn(0)) throw ECaseExportCancelled();
    for (int written = fill.WaitFor(kRowsPerProgress); !fill.Complete();
         written = fill.WaitFor((written / kRowsPerProgress + 1) * kRowsPerProgress))
        if (!goOn(written)) throw ECaseExportCancelled();
}

void exportInto(PendingFile &file, const QSqlDatabase &db, const CaseExportFilter &filter, const ExportProgress &progress)
{
    CaseWorkbookWriter writer(file.Path(), CaseWorkbookSheets());
    const bool ownConnections = readsOnOwnConnections(db);
    const int fillAhead = ownConnections ? sheetsFilledAhead() : 0;
    std::vector<std::unique_ptr<SheetFill>> fills(kExportSheetCount);
    const auto startFilling = [&](int sheet) {
        if (sheet < 0 || fills.at(sheet)) return;
        fills.at(sheet) = std::make_unique<SheetFill>(db, SheetStatement(CaseWorkbookSheets().at(sheet), filter), writer, sheet, ownConnections);
    };
    // From the last tab to the first, "标本信息" to "病例信息".
    for (int sheet = kExportSheetCount - 1, done = 0; sheet >= 0; --sheet, ++done) {
        for (int ahead = 0; ahead <= fillAhead; ++ahead) startFilling(sheet - ahead);
        fillSheet(*fills.at(sheet), sheet, done, progress);
        fills.at(sheet).reset(); // closes its connection
    }
    writer.Close();
    file.Commit();
}

}

void ExportCases(const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName, const ExportProgress &progress)
{
    try {
        PendingFile file(fileName);
        exportInto(file, db, filter, progress);
    } catch (const FileWriteError &e) {
        throw ECaseExportError(e.text);
    }
}
