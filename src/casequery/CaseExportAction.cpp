/*
 * Takes an export from the file dialog to the opened workbook: asks for a file name, writes the
 * selected cases under a progress dialog, then reports success and opens the file. An empty file
 * name ends it silently, and a cancelled or failed export ends it after a message.
 */
#include "casequery/CaseExportAction.h"

#include "casequery/CaseExport.h"
#include "casequery/CaseExportError.h"
#include "casequery/ExportProgressDialog.h"
#include "casequery/OnlyWindowTakesInput.h"
#include "host/HisErrors.h"
#include "host/hisprivate.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/MessagePresenter.h"

#include <QDir>

namespace {

const QString kProposedWorkbookName = QStringLiteral("病例导入模版");
const QString kWorkbookSuffix = QStringLiteral(".xlsx");
constexpr int kPlainBox = -1; // neither warning, error nor information: a box without icon

// Writes the workbook under the busy cursor, the window taking no input but
// the progress dialog's; false after showing why it did not.
bool writeWorkbook(QWidget *owner, const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName)
{
    try {
        // Order matters: onlyProgress refers to the dialog inside progress, so it must be
        // destroyed first. All three are gone before a handler below runs, so its message box is
        // not shut out by onlyProgress.
        const BusyCursor busy;
        ExportProgressDialog progress(owner);
        const OnlyWindowTakesInput onlyProgress(&progress.dialog);
        ExportCases(db, filter, fileName, progress.Callback());
        return true;
    } catch (const ECaseExportCancelled &e) {
        ShowMessageBox(MessageOf(e), MessagePresenter::Information);
    } catch (const std::exception &e) {
        ShowMessageBox(MessageOf(e), MessagePresenter::Error);
    }
    return false;
}

QString workbookFileName(const QString &chosenName)
{
    // The name Report becomes Report.xlsx, Report.XLSX stays as it is, and Report.xls becomes
    // Report.xls.xlsx.
    return chosenName.endsWith(kWorkbookSuffix, Qt::CaseInsensitive) ? chosenName : chosenName + kWorkbookSuffix;
}

}

void RunCaseExport(QWidget *owner, const QSqlDatabase &db, const CaseExportFilter &filter)
{
    DesktopPresenter &desktop = CurrentDesktopPresenter();
    const QString chosen = desktop.AskSaveFileName(owner, QStringLiteral("导出"), kProposedWorkbookName, kWorkbookSuffix);
    if (chosen.isEmpty()) return;
    const QString fileName = workbookFileName(chosen);
    if (!writeWorkbook(owner, db, filter, fileName)) return;
    CurrentMessagePresenter().ShowMessage(owner, QStringLiteral("导出成功"), QStringLiteral("提示"), kPlainBox);
    // The workbook is already written here, so a failure to open it is only a warning.
    if (!desktop.OpenFile(fileName))
        ShowMessageBox(QStringLiteral("没有能打开“%1”的程序。").arg(QDir::toNativeSeparators(fileName)), MessagePresenter::Warning);
}
