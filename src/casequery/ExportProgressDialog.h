#pragma once

#include "casequery/CaseExport.h"

#include <QProgressDialog>

// The progress of an export over its owner window, with a cancel button;
// it appears only when the export takes a while.
class ExportProgressDialog {
public:
    explicit ExportProgressDialog(QWidget *owner);

    // Shows the sheet and row count; false once the user has cancelled.
    bool Advance(int sheetsDone, const QString &sheet, int rows);
    ExportProgress Callback();

    QProgressDialog dialog;
};
