// The query window's additions before the export: the case check of 检查 and
// of 导出, and the possible clusters of the listed range.
#include "casequery/CaseCheckDialog.h"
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
#include "surveillance/CaseCheck.h"
#include "surveillance/CaseRecords.h"

#include <QLabel>
#include <QSet>

namespace {

enum ExportChoice { ViewProblems, ExportAnyway, CancelExport };

// A case as the list and the check both know it: its registration, or the waiting visit.
QString caseKey(qint64 registration, qint64 visit, const QString &visitKind)
{
    return registration > 0 ? QStringLiteral("R%1").arg(registration) : QStringLiteral("V%1/%2").arg(visit).arg(visitKind);
}

// The rules over the cases the filter selects that `keep` accepts.
CheckedCases checkCases(const CaseExportFilter &filter, const std::function<bool(const CaseRecord &)> &keep = {})
{
    CheckedCases checked;
    for (const CaseRecord &c : ReadCaseRecords(CurrentDataModule().DBHis, filter))
        if (!keep || keep(c)) checked.cases.append(c);
    checked.problems = CheckCases(checked.cases, Now());
    return checked;
}

}

void TFrmYS_SYJBBRXX::btnCheckClick()
{
    if (!queryMBXX->IsOpen()) RunListQuery();
    if (!queryMBXX->IsOpen()) return;
    try {
        ShowProblems(CheckListedCases(), [this] { return CheckListedCases(); });
    } catch (const std::exception &e) {
        ShowMessageBox(MessageOf(e), MessagePresenter::Error);
    }
}

// The cases the grid shows, through its column filters, in the order of the sheet "病例信息".
CheckedCases TFrmYS_SYJBBRXX::CheckListedCases()
{
    const std::optional<CaseExportFilter> filter = ExportFilter();
    if (!filter) return {};
    QSet<QString> listed;
    const int registration = queryMBXX->FieldIndex(QStringLiteral("DJID00")), visit = queryMBXX->FieldIndex(QStringLiteral("ZYGHID")),
              kind = queryMBXX->FieldIndex(QStringLiteral("MZZYBZ"));
    for (int r = 0; r < columnFilters->rowCount(); ++r) {
        const int row = columnFilters->mapToSource(columnFilters->index(r, 0)).row();
        listed.insert(caseKey(queryMBXX->Value(row, registration).toLongLong(), queryMBXX->Value(row, visit).toLongLong(),
                              queryMBXX->Value(row, kind).toString()));
    }
    return checkCases(*filter, [&](const CaseRecord &c) {
        return listed.contains(caseKey(c.registration, c.visitId.toLongLong(), c.visitKind));
    });
}

bool TFrmYS_SYJBBRXX::CheckBeforeExport(const CaseExportFilter &filter)
{
    const CheckedCases checked = checkCases(filter);
    const int broken = CasesWithErrors(checked.problems);
    if (broken == 0) return true;
    const int choice = CurrentMessagePresenter().AskChoice(
        this, QStringLiteral("有 %1 个病例存在错误，国家系统导入时会拒绝这些病例。").arg(broken), QStringLiteral("食源疾病检测"),
        {QStringLiteral("查看"), QStringLiteral("仍然导出"), QStringLiteral("取消")});
    if (choice == ViewProblems) ShowProblems(checked, [filter] { return checkCases(filter); });
    return choice == ExportAnyway;
}

// The list of problems; a failed check after a case was opened shows its message and an empty list.
void TFrmYS_SYJBBRXX::ShowProblems(const CheckedCases &checked, const std::function<CheckedCases()> &checkAgain)
{
    const auto safely = [checkAgain] {
        try {
            return checkAgain();
        } catch (const std::exception &e) {
            ShowMessageBox(MessageOf(e), MessagePresenter::Error);
            return CheckedCases();
        }
    };
    CaseCheckDialog dialog(checked, safely, [this](const CaseRecord &c) { OpenCheckedCase(c); }, this);
    dialog.exec();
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
// they are found; none meanwhile.
void TFrmYS_SYJBBRXX::ShowClusters()
{
    ShowFoundClusters({});
    const std::optional<CaseExportFilter> filter = queryMBXX->IsOpen() ? ExportFilter() : std::nullopt;
    if (filter) clusterSearch->Start(CurrentDataModule().DBHis, *filter);
    else clusterSearch->Cancel();
}

void TFrmYS_SYJBBRXX::ShowFoundClusters(const ClusterGroups &found)
{
    if (!found.failure.isEmpty()) ShowMessageBox(found.failure, MessagePresenter::Error);
    clusterColumn->SetGroups(found.groups);
    lblClusters->setText(QStringLiteral("发现 %1 组可能聚集病例，共 %2 例").arg(found.clusters).arg(found.groups.size()));
    lblClusters->setVisible(found.clusters > 0);
}
