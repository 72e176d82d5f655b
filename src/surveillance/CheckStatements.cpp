#include "surveillance/CheckStatements.h"

#include <span>

namespace {

// The items of VW_YS_SYJBZZ and VW_YS_SYJBZD by the numbers of their flags; the stool
// and pupil kinds and the past history have no rows on these sheets.
struct ItemRange {
    int first, last;
};
constexpr ItemRange kSymptomItems[] = {{1, 24}, {26, 26}, {28, 31}, {38, 68}, {72, 80}};
constexpr ItemRange kDiagnosisItems[] = {{81, 89}, {98, 99}};

// The registration view under the export's conditions, as the sheet "病例信息" reads it.
QString caseSource(const CaseExportFilter &filter)
{
    return QStringLiteral("from VW_YS_SYJBDJ where 1=1 ") + SharedConditions(filter, {});
}

// Only registrations have rows on the other sheets; the view's waiting visits are then not looked for.
QString registeredSource(const CaseExportFilter &filter)
{
    return caseSource(filter) + QStringLiteral(" and DJID00>0 ");
}

}

QString CaseRowsStatement(const CaseExportFilter &filter, const QStringList &columns, Visits visits)
{
    return QStringLiteral("select ") + columns.join(u',') + u' ' + (visits == Visits::All ? caseSource(filter) : registeredSource(filter));
}

// The first ticked flag ends the test: most cases tick an early one.
QString ItemsTickedColumn(ItemSheet sheet)
{
    const std::span<const ItemRange> ranges = sheet == ItemSheet::Symptoms ? std::span<const ItemRange>(kSymptomItems) : kDiagnosisItems;
    QStringList ticked;
    for (const ItemRange &range : ranges)
        for (int item = range.first; item <= range.last; ++item) ticked << QStringLiteral("SYZZ%1='Y'").arg(item, 2, 10, QLatin1Char('0'));
    return QStringLiteral("case when ") + ticked.join(QStringLiteral(" or ")) + QStringLiteral(" then 1 else 0 end");
}

// Joined to the registrations' keys alone, not to the view's rows.
QString DetailRowsStatement(DetailSheet sheet, const CaseExportFilter &filter, const QStringList &columns)
{
    const QString table = sheet == DetailSheet::Foods ? QStringLiteral("YS_SYSPMX") : QStringLiteral("YS_SYBBCJ");
    return QStringLiteral("select ") + columns.join(u',') + QStringLiteral(" from ") + table + QStringLiteral(" t,(select DJID00 ")
         + registeredSource(filter) + QStringLiteral(") tt where t.DJID00=tt.DJID00");
}
