#include "casequery/DepartmentLookup.h"

#include "controls/InputEditBDE.h"

void ConfigureDepartmentLookup(TInputEditBDE &edit)
{
    edit.SetDataBaseName(QStringLiteral("His_DB"));
    edit.DataBaseType = dvOracle;
    edit.DataSetType = dstBDE;
    edit.PPFX = pvXHPP;
    edit.InputFieldIndex = svPYM;
    edit.EnterBh = false;
    edit.ActAsEdit = false;
    edit.DispWinWidth = 0;
    edit.setMaxLength(20);
    // Codes are typed here, never Chinese text.
    edit.setAttribute(Qt::WA_InputMethodEnabled, false);
    TQueryOption &q = edit.QueryOption;
    q.TableName = QStringLiteral("VW_YJ_KDKS00");
    q.FilterStr = QStringLiteral("BMXZ00='1'");
    q.RecordNumber = 30;
    q.FieldNumber = 5;
    q.InputFieldBM = QStringLiteral("bmbh00");
    q.InputFieldMC = QStringLiteral("bmmc00");
    q.InputFieldPYM = QStringLiteral("pysm00");
    q.InputFieldWBM = QStringLiteral("wbsm00");
    q.DisplayMemo = false;
    q.ShowAllFields = false;
    // Each column takes four entries: field, caption, width and "是" when it is shown. The five
    // groups must agree with FieldNumber. Their order is also that of ResultList, so moving a
    // group changes what callers read; bmbh00 is hidden yet still delivered as the fifth entry.
    q.FieldList = QStringList{QStringLiteral("bmmc00"), QStringLiteral("部门名称"), QStringLiteral("80"), QStringLiteral("是"),
                              QStringLiteral("bh0000"), QStringLiteral("部门编号"), QStringLiteral("60"), QStringLiteral("是"),
                              QStringLiteral("pysm00"), QStringLiteral("拼音码"), QStringLiteral("60"), QStringLiteral("是"),
                              QStringLiteral("wbsm00"), QStringLiteral("五笔码"), QStringLiteral("60"), QStringLiteral("是"),
                              QStringLiteral("bmbh00"), QStringLiteral("bmbh00"), QStringLiteral("40"), QStringLiteral("否")};
}
