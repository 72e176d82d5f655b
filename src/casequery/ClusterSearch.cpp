#include "casequery/ClusterSearch.h"

#include "casequery/SnapshotReading.h"
#include "host/HisErrors.h"
#include "surveillance/CaseClusters.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/ClusterWindow.h"

#include <QSqlError>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Below the window's thread, whose next list comes first; still above
// nothing else, so a busy machine delays the clusters but never holds them.
constexpr int kSearchNiceness = 10;

// On Linux a thread has a nice value of its own, which the threads it starts inherit.
void yieldToTheWindow()
{
    setpriority(PRIO_PROCESS, id_t(gettid()), kSearchNiceness);
}

ClusterGroups groupsOf(const QSqlDatabase &db, const CaseExportFilter &filter)
{
    ClusterGroups found;
    try {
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

ClusterGroups groupsOnOwnConnection(const QString &sourceConnection, const CaseExportFilter &filter)
{
    OwnConnection connection(sourceConnection, "clusters");
    QSqlDatabase &own = connection.Db();
    ClusterGroups found;
    if (own.open()) found = groupsOf(own, filter);
    else found.failure = own.lastError().text();
    return found;
}

}

ClusterSearch::ClusterSearch(QObject *parent) : QObject(parent) {}

ClusterSearch::~ClusterSearch()
{
    if (worker.joinable()) worker.join();
}

void ClusterSearch::Start(const QSqlDatabase &db, const CaseExportFilter &filter)
{
    ++latest;
    if (!ReadsOnOwnConnections(db)) {
        waiting.reset();
        emit Found(groupsOf(db, filter));
        return;
    }
    if (worker.joinable()) waiting.emplace(db.connectionName(), filter);
    else run(db.connectionName(), filter);
}

void ClusterSearch::Cancel()
{
    ++latest;
    waiting.reset();
}

void ClusterSearch::run(const QString &connection, const CaseExportFilter &filter)
{
    worker = std::thread([this, connection, filter, search = latest] {
        yieldToTheWindow();
        const ClusterGroups found = groupsOnOwnConnection(connection, filter);
        QMetaObject::invokeMethod(this, [this, search, found] { finished(search, found); }, Qt::QueuedConnection);
    });
}

void ClusterSearch::finished(int search, const ClusterGroups &found)
{
    worker.join();
    if (waiting) {
        const auto [connection, filter] = *waiting;
        waiting.reset();
        run(connection, filter);
    } else if (search == latest) {
        emit Found(found);
    }
}
