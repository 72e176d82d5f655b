#pragma once

#include "casequery/CaseExportFilter.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Told when a sheet starts (rows 0), after each batch of its rows and, with
// sheetsDone kExportSheetCount, while the file is saved; answers false to cancel.
using ExportProgress = std::function<bool(int sheetsDone, const QString &sheet, int rows)>;

inline constexpr int kExportSheetCount = 6;

// Writes the cases the filter selects into the case-import workbook at fileName,
// every sheet from one committed state of the database, whatever other
// connections commit meanwhile. The workbook is built beside it under a
// temporary name and replaces fileName only when complete. Throws ECaseExportError with the database's or the file's
// own message, or when cancelled; nothing is left behind then.
void ExportCases(const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName,
                 const ExportProgress &progress = {});
