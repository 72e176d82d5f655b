#include "casequery/ClusterSearch.h"

#include "host/HisErrors.h"
#include "surveillance/CaseClusters.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/ClusterWindow.h"

#include <QSqlError>

ClusterGroups SearchClusters(const QSqlDatabase &db, const CaseExportFilter &filter)
{
    ClusterGroups found;
    try {
        if (!db.isOpen()) throw ECaseCheckError(db.lastError().text());
        const QList<CaseRecord> cases = ReadCaseRecords(db, filter, CaseParts::ForClusters);
        const QList<CaseCluster> clusters = FindClusters(cases, ClusterWindowHours(db));
        found.clusters = clusters.size();
        for (int g = 0; g < clusters.size(); ++g)
            for (int i : clusters.at(g).cases) found.groups.insert(cases.at(i).registration, g + 1);
    } catch (const std::exception &e) {
        found.failure = MessageOf(e);
    }
    return found;
}
