/*
 * Sets up one lookup edit to search the diagnosis view on an Oracle connection by pinyin initials.
 * It only assigns properties of the edit it is given, so the caller keeps the edit and calls this
 * once the edit exists.
 */
#include "registration/DiagnosisLookup.h"

#include "controls/InputEditBDE.h"

void ConfigureDiagnosisLookup(TInputEditBDE &edit)
{
    edit.SetDataBaseName(QStringLiteral("His_DB"));
    edit.DataBaseType = dvOracle;
    edit.DataSetType = dstBDE;
    edit.PPFX = pvXHPP;
    edit.InputFieldIndex = svPYM;
    edit.EnterBh = false;
    edit.ActAsEdit = false;
    TQueryOption &q = edit.QueryOption;
    q.TableName = QStringLiteral("vw_xt_icd900");
    q.RecordNumber = 30;
    q.ColorFieldName = QStringLiteral("COLOUR");
    q.FieldNumber = 4;
    q.InputFieldBM = QStringLiteral("ICD900");
    q.InputFieldMC = QStringLiteral("JBMC00");
    q.InputFieldPYM = QStringLiteral("PYSM00");
    q.InputFieldWBM = QStringLiteral("WBSM00");
    q.DisplayMemo = false;
    q.ShowAllFields = false;
    // Four strings describe one column: field, caption, a number and 是. The 16 strings make four
    // columns, the count given in FieldNumber, so a column added here needs that number raised
    // too.
    q.FieldList = QStringList{QStringLiteral("JBMC00"), QStringLiteral("诊断名称"), QStringLiteral("150"), QStringLiteral("是"),
                              QStringLiteral("ICD900"), QStringLiteral("诊断码"), QStringLiteral("90"), QStringLiteral("是"),
                              QStringLiteral("PYSM00"), QStringLiteral("拼音首码"), QStringLiteral("80"), QStringLiteral("是"),
                              QStringLiteral("WBSM00"), QStringLiteral("五笔首码"), QStringLiteral("80"), QStringLiteral("是")};
}
