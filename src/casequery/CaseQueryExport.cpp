// The query window's export: the workbook of the cases its filters select.
#include "casequery/CaseCheckRun.h"
#include "casequery/CaseListStatement.h"
#include "host/UnitDB.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/hisprivate.h"

namespace {

// "0" or "1" as a number; any other code ("-1", all) selects both.
std::optional<int> chosenCode(const QString &code)
{
    if (code != u"0" && code != u"1") return std::nullopt;
    return code.toInt();
}

}

// The outpatient number and the column filters do not restrict the workbook,
// and the list need not have been queried.
std::optional<CaseExportFilter> TFrmYS_SYJBBRXX::ExportFilter()
{
    const std::optional<CaseListFilters> filters = SharedFilters();
    if (!filters) return std::nullopt;
    return CaseExportFilter{filters->from, filters->to, chosenCode(filters->status), chosenCode(filters->visitKind),
                            filters->doctor, filters->department};
}

// The cases are checked first, beside the window: a workbook the import would refuse leaves only when the user says so.
void TFrmYS_SYJBBRXX::btn_ExportClick()
{
    const std::optional<CaseExportFilter> exported = ExportFilter();
    if (!exported) return;
    caseCheck->Start(CurrentDataModule().DBHis, CaseCheckRun::Purpose::BeforeExport, {*exported, std::nullopt},
                     [this, filter = *exported](const CheckedCases &checked) { ExportAfterCheck(filter, checked); });
}
