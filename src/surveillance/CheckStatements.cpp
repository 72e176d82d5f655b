#include "surveillance/CheckStatements.h"

namespace {

// What names a column of the aliased source: "a." for a, nothing without one.
QString qualifier(const QString &alias)
{
    return alias.isEmpty() ? QString() : alias + u'.';
}

// The registration view under the export's conditions, as the sheet "病例信息" reads it.
QString caseSource(const CaseExportFilter &filter, const QString &alias = {})
{
    return QStringLiteral("from VW_YS_SYJBDJ ") + alias + QStringLiteral(" where 1=1 ") + SharedConditions(filter, qualifier(alias));
}

// Only registrations have rows on the other sheets; the view's waiting visits are then not looked for.
QString registeredSource(const CaseExportFilter &filter, const QString &alias = {})
{
    return caseSource(filter, alias) + QStringLiteral(" and ") + qualifier(alias) + QStringLiteral("DJID00>0 ");
}

}

QString CaseRowsStatement(const CaseExportFilter &filter, const QStringList &columns, Visits visits)
{
    return QStringLiteral("select ") + columns.join(u',') + u' ' + (visits == Visits::All ? caseSource(filter) : registeredSource(filter));
}

// A count per case in place of the join: joined, the view's rows are computed in full.
QString ItemCountStatement(ItemSheet sheet, const CaseExportFilter &filter)
{
    const QString items = sheet == ItemSheet::Symptoms ? QStringLiteral("VW_YS_SYJBZZ") : QStringLiteral("VW_YS_SYJBZD");
    return QStringLiteral("select a.DJID00,(select count(*) from ") + items + QStringLiteral(" b where b.DJID00=a.DJID00) ")
         + registeredSource(filter, QStringLiteral("a"));
}

// Joined to the registrations' keys alone, not to the view's rows.
QString DetailRowsStatement(DetailSheet sheet, const CaseExportFilter &filter, const QStringList &columns)
{
    const QString table = sheet == DetailSheet::Foods ? QStringLiteral("YS_SYSPMX") : QStringLiteral("YS_SYBBCJ");
    return QStringLiteral("select ") + columns.join(u',') + QStringLiteral(" from ") + table + QStringLiteral(" t,(select DJID00 ")
         + registeredSource(filter) + QStringLiteral(") tt where t.DJID00=tt.DJID00");
}
