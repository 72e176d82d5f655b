#include "CaseExport.h"

#include "CaseExportError.h"
#include "CaseWorkbookWriter.h"
#include "PendingFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int kRowsPerProgress = 500;

void fillSheet(const QSqlDatabase &db, const CaseExportFilter &filter, CaseWorkbookWriter &writer, int sheet,
               int sheetsDone, const ExportProgress &progress)
{
    const WorkbookSheet &layout = CaseWorkbookSheets().at(sheet);
    const auto goOn = [&](int rows) { return !progress || progress(sheetsDone, layout.name, rows); };
    if (!goOn(0)) throw ECaseExportCancelled();
    writer.WriteHeadings(sheet);
    QSqlQuery qrySelect(db);
    qrySelect.setForwardOnly(true); // a driver that can stream then holds one row at a time
    if (!qrySelect.exec(SheetStatement(layout, filter))) throw ECaseExportError(qrySelect.lastError().text());
    QVariantList values(qrySelect.record().count());
    int rows = 0;
    while (qrySelect.next()) {
        for (int i = 0; i < values.size(); ++i) values[i] = qrySelect.value(i);
        writer.WriteDataRow(sheet, rows++, values);
        if (rows % kRowsPerProgress == 0 && !goOn(rows)) throw ECaseExportCancelled();
    }
    if (qrySelect.lastError().isValid()) throw ECaseExportError(qrySelect.lastError().text());
}

}

void ExportCases(const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName, const ExportProgress &progress)
{
    PendingFile file(fileName);
    CaseWorkbookWriter writer(file.Path(), CaseWorkbookSheets());
    // From the last tab to the first, "标本信息" to "病例信息".
    for (int sheet = kExportSheetCount - 1, done = 0; sheet >= 0; --sheet, ++done)
        fillSheet(db, filter, writer, sheet, done, progress);
    writer.Close();
    file.Commit();
}
