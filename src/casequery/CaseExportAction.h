#pragma once

#include "CaseExportFilter.h"

#include <QSqlDatabase>
#include <QString>

class QWidget;

inline const QString kProposedWorkbookName = QStringLiteral("病例导入模版");
inline const QString kWorkbookSuffix = QStringLiteral(".xlsx");

// The name the workbook is saved under: the chosen name, with ".xlsx" added when it lacks it.
QString WorkbookFileName(const QString &chosenName);

// The export as the user runs it from the query window: asks for the file,
// writes it under the busy cursor with a progress dialog, announces "导出成功"
// and opens it; any failure is shown with its own message instead.
void RunCaseExport(QWidget *owner, const QSqlDatabase &db, const CaseExportFilter &filter);
