#include "CaseExport.h"

#include "CaseExportError.h"
#include "CaseWorkbookWriter.h"
#include "PendingFile.h"
#include "SheetRowReader.h"
#include "oradb.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRowsPerProgress = 500;

// Statements that run ahead of the sheet being written, one per core that
// the writing leaves free: each on a connection of its own, whose caches
// take some 6 MiB.
int sheetsReadAhead()
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, kExportSheetCount - 1);
}

// The embedded database in a file can be read on connections of its own
// while the workbook is written. A server's connection is used as the host
// handed it over: the host's session, whose password Qt need not keep.
bool readsOnOwnConnections(const QSqlDatabase &db)
{
    return db.driverName() == OraDb::kDriverName && QFileInfo(db.databaseName()).isFile();
}

void fillSheet(SheetRowReader &rows, CaseWorkbookWriter &writer, int sheet, int sheetsDone, const ExportProgress &progress)
{
    const WorkbookSheet &layout = CaseWorkbookSheets().at(sheet);
    const auto goOn = [&](int written) { return !progress || progress(sheetsDone, layout.name, written); };
    if (!goOn(0)) throw ECaseExportCancelled();
    writer.WriteHeadings(sheet);
    RowBatch batch;
    int written = 0;
    while (rows.Next(batch))
        for (int row = 0; row < batch.rows(); ++row) {
            writer.WriteDataRow(sheet, written++, batch, row);
            if (written % kRowsPerProgress == 0 && !goOn(written)) throw ECaseExportCancelled();
        }
}

}

void ExportCases(const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName, const ExportProgress &progress)
{
    PendingFile file(fileName);
    CaseWorkbookWriter writer(file.Path(), CaseWorkbookSheets());
    const bool ownConnections = readsOnOwnConnections(db);
    const int readAhead = ownConnections ? sheetsReadAhead() : 0;
    std::vector<std::unique_ptr<SheetRowReader>> readers(kExportSheetCount);
    const auto startReading = [&](int sheet) {
        if (sheet < 0 || readers.at(sheet)) return;
        readers.at(sheet) = std::make_unique<SheetRowReader>(db, SheetStatement(CaseWorkbookSheets().at(sheet), filter), ownConnections);
    };
    // From the last tab to the first, "标本信息" to "病例信息".
    for (int sheet = kExportSheetCount - 1, done = 0; sheet >= 0; --sheet, ++done) {
        for (int ahead = 0; ahead <= readAhead; ++ahead) startReading(sheet - ahead);
        fillSheet(*readers.at(sheet), writer, sheet, done, progress);
        readers.at(sheet).reset(); // closes its connection
    }
    writer.Close();
    file.Commit();
}
