#pragma once

#include "casequery/CaseExportFilter.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The possible clusters of a range, as the column 聚集 shows them.
struct ClusterGroups {
    QHash<qint64, int> groups; // group number by registration id (DJID00)
    qsizetype clusters = 0;
    QString failure;           // the database's message when the search failed
};

// The groups of the registered cases the filter selects, on db.
ClusterGroups SearchClusters(const QSqlDatabase &db, const CaseExportFilter &filter);
