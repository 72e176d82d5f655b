/*
 * Turns the export's filter values into conditions that a sheet's statement appends after its own
 * where clause; a value that is not set adds no condition.
 */
#include "casequery/CaseExportFilter.h"

namespace {

QString stamp(const QDate &date)
{
    // Eight digits with leading zeros, 5 March 2024 as 20240305, so comparing the texts in SQL
    // orders them as dates.
    return date.toString(QStringLiteral("yyyyMMdd"));
}

}

QString SharedConditions(const CaseExportFilter &filter, const QString &deptAlias)
{
    QString sql = QStringLiteral(" and GHRQ00>='") + stamp(filter.from) + QStringLiteral("' ")
                + QStringLiteral(" and GHRQ00<='") + stamp(filter.to) + QStringLiteral("' ");
    if (filter.status) sql += QStringLiteral(" and ZT0000=") + QString::number(*filter.status) + u' ';
    if (filter.visitKind) sql += QStringLiteral(" and MZZYBZ='") + QString::number(*filter.visitKind) + QStringLiteral("' ");
    if (filter.doctor) sql += QStringLiteral(" and JZYS00=") + QString::number(*filter.doctor) + u' ';
    if (filter.department)
        sql += QStringLiteral(" and ") + deptAlias + QStringLiteral("JZKS00=") + QString::number(*filter.department) + u' ';
    return sql;
}
