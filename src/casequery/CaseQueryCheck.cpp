// The query window's additions before the export: the case check of 检查 and
// of 导出, and the possible clusters of the listed range.
#include "casequery/BackgroundRead.h"
#include "casequery/CaseCheckDialog.h"
#include "casequery/CaseCheckRun.h"
#include "casequery/CaseExportAction.h"
#include "casequery/CaseExportFilter.h"
#include "casequery/ClusterColumn.h"
#include "casequery/ClusterSearch.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/Clock.h"
#include "host/HisErrors.h"
#include "platform/desktop/MessagePresenter.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"

#include <QHideEvent>
#include <QLabel>

namespace {

enum ExportChoice { ViewProblems, ExportAnyway, CancelExport };

// A window that stays usable while a check runs says so by its cursor.
void showBusy(QWidget &window, bool busy)
{
    if (busy) window.setCursor(Qt::BusyCursor);
    else window.unsetCursor();
}

}

// The check runs beside the window; it shows its list once it is done.
void TFrmYS_SYJBBRXX::btnCheckClick()
{
    if (!queryMBXX->IsOpen()) RunListQuery();
    if (!queryMBXX->IsOpen()) return;
    const std::optional<CaseExportFilter> filter = ExportFilter();
    if (!filter) return;
    const CheckedSelection listed = ListedCases(*filter);
    caseCheck->Start(CurrentDataModule().DBHis, CaseCheckRun::Purpose::ShowProblems, listed,
                     [this, listed](const CheckedCases &checked) { ShowProblems(checked, listed); });
}

// In the order of the sheet "病例信息".
CheckedSelection TFrmYS_SYJBBRXX::ListedCases(const CaseExportFilter &filter)
{
    QSet<QString> listed;
    const int registration = queryMBXX->FieldIndex(QStringLiteral("DJID00")), visit = queryMBXX->FieldIndex(QStringLiteral("ZYGHID")),
              kind = queryMBXX->FieldIndex(QStringLiteral("MZZYBZ"));
    for (int r = 0; r < columnFilters->rowCount(); ++r) {
        const int row = columnFilters->mapToSource(columnFilters->index(r, 0)).row();
        listed.insert(CaseKey(queryMBXX->Value(row, registration).toLongLong(), queryMBXX->Value(row, visit).toLongLong(),
                              queryMBXX->Value(row, kind).toString()));
    }
    return {filter, listed};
}

void TFrmYS_SYJBBRXX::ExportAfterCheck(const CaseExportFilter &filter, const CheckedCases &checked)
{
    const int broken = CasesWithErrors(checked.problems);
    if (broken > 0) {
        const int choice = CurrentMessagePresenter().AskChoice(
            this, QStringLiteral("有 %1 个病例存在错误，国家系统导入时会拒绝这些病例。").arg(broken), QStringLiteral("食源疾病检测"),
            {QStringLiteral("查看"), QStringLiteral("仍然导出"), QStringLiteral("取消")});
        if (choice == ViewProblems) ShowProblems(checked, {filter, std::nullopt});
        if (choice != ExportAnyway) return;
    }
    RunCaseExport(this, CurrentDataModule().DBHis, filter);
}

// The list of problems. After a case was opened the cases are checked again as 检查 checks them, the
// list staying usable meanwhile; a failed check shows its message and an empty list.
void TFrmYS_SYJBBRXX::ShowProblems(const CheckedCases &checked, const CheckedSelection &selection)
{
    CaseCheckRun *again = nullptr;
    const auto checkAgain = [&again, selection](CaseCheckDialog &list) {
        again->Cancel(); // a check still running began before this case changed
        again->Start(CurrentDataModule().DBHis, CaseCheckRun::Purpose::ShowProblems, selection,
                     [&list](const CheckedCases &rechecked) { list.ShowChecked(rechecked); }, [&list] { list.ShowChecked({}); });
    };
    CaseCheckDialog dialog(checked, checkAgain, [this](const CaseRecord &c) { OpenCheckedCase(c); }, this);
    again = new CaseCheckRun(&dialog);
    connect(again, &CaseCheckRun::Busy, &dialog, [&dialog](bool busy) { showBusy(dialog, busy); });
    dialog.exec();
}

// The window stays usable meanwhile: a busy cursor and the notice say that a check runs.
void TFrmYS_SYJBBRXX::ShowChecking(bool checking)
{
    lblChecking->setVisible(checking);
    showBusy(*this, checking);
}

// Closed, the window shows no check that ends later.
void TFrmYS_SYJBBRXX::hideEvent(QHideEvent *event)
{
    TfrmRootModel::hideEvent(event);
    if (!event->spontaneous()) caseCheck->Cancel();
}

// As 浏览 opens the current row.
void TFrmYS_SYJBBRXX::OpenCheckedCase(const CaseRecord &c)
{
    if (c.registration == 0) {
        ShowMessageBox(QStringLiteral("病人未登记!"), MessagePresenter::Warning);
        return;
    }
    OpenRegistration(QString::number(c.registration), c.visitId, c.visitDate, c.patientId, QStringLiteral("0"));
}

// After every list query: the groups of the listed range in 聚集 and the line above the list, once
// they are found; none meanwhile. A check of the listed cases that has not shown is of another list.
void TFrmYS_SYJBBRXX::ShowClusters()
{
    if (caseCheck->Asked() == CaseCheckRun::Purpose::ShowProblems) caseCheck->Cancel();
    ShowFoundClusters({});
    const std::optional<CaseExportFilter> filter = queryMBXX->IsOpen() ? ExportFilter() : std::nullopt;
    if (!filter) {
        clusterSearch->Cancel();
        return;
    }
    clusterSearch->Start(CurrentDataModule().DBHis, [this, filter = *filter](const QSqlDatabase &db) -> BackgroundRead::Report {
        return [this, found = SearchClusters(db, filter)] { ShowFoundClusters(found); };
    });
}

void TFrmYS_SYJBBRXX::ShowFoundClusters(const ClusterGroups &found)
{
    if (!found.failure.isEmpty()) ShowMessageBox(found.failure, MessagePresenter::Error);
    clusterColumn->SetGroups(found.groups);
    lblClusters->setText(QStringLiteral("发现 %1 组可能聚集病例，共 %2 例").arg(found.clusters).arg(found.groups.size()));
    lblClusters->setVisible(found.clusters > 0);
}
