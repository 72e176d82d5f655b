#pragma once

#include "casequery/CaseExportFilter.h"

#include <QSqlDatabase>
#include <QString>

class QWidget;

// The export as the user runs it from the query window: asks for the file,
// writes it under the busy cursor with a progress dialog, announces "导出成功"
// and opens it; any failure is shown with its own message instead. The file
// is saved under the chosen name, with ".xlsx" added when it lacks it.
void RunCaseExport(QWidget *owner, const QSqlDatabase &db, const CaseExportFilter &filter);
