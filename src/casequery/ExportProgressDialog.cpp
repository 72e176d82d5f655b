#include "casequery/ExportProgressDialog.h"

#include <QCoreApplication>

namespace {

constexpr int kShowAfterMs = 500;

}

ExportProgressDialog::ExportProgressDialog(QWidget *owner)
    : dialog(QStringLiteral("正在导出…"), QStringLiteral("取消"), 0, kExportSheetCount, owner)
{
    dialog.setWindowTitle(QStringLiteral("导出"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShowAfterMs);
    // With these two left on, setValue at the maximum would reset and hide the dialog before its
    // owner is done with it.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
}

bool ExportProgressDialog::Advance(int sheetsDone, const QString &sheet, int rows)
{
    if (sheetsDone == kExportSheetCount)
        dialog.setLabelText(QStringLiteral("正在保存文件…"));
    else
        dialog.setLabelText(rows ? QStringLiteral("正在导出“%1”：%2 行").arg(sheet).arg(rows) : QStringLiteral("正在导出“%1”").arg(sheet));
    dialog.setValue(sheetsDone);
    // The window stays drawn and the cancel button answers while the rows are written.
    QCoreApplication::processEvents();
    return !dialog.wasCanceled();
}

ExportProgress ExportProgressDialog::Callback()
{
    // The callback holds this object's address, so it must not be called after the dialog object
    // is gone.
    return [this](int sheetsDone, const QString &sheet, int rows) { return Advance(sheetsDone, sheet, rows); };
}
