/*
 * Looks up one system parameter and falls back to the default when the query fails, finds no row,
 * or yields text that is no whole number in range.
 */
#include "surveillance/ClusterWindow.h"

#include "surveillance/CaseClusters.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr int kHoursPerYear = 366 * 24;

}

int ClusterWindowHours(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select trim(VALUE0) from XT_XTCS00 where NAME00='YS_SYJBJJSJ'")) || !q.next())
        return kDefaultClusterWindowHours;
    bool ok = false;
    const int hours = q.value(0).toString().toInt(&ok);
    return ok && hours >= 1 && hours <= kHoursPerYear ? hours : kDefaultClusterWindowHours;
}
