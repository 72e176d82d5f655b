#pragma once

#include "casequery/CaseExportFilter.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <thread>

// The possible clusters of a range, as the column 聚集 shows them.
struct ClusterGroups {
    QHash<qint64, int> groups; // group number by registration id (DJID00)
    qsizetype clusters = 0;
    QString failure;           // the database's message when the search failed
};

// Looks for the possible clusters of a range after the list shows. On the
// embedded database in a file it reads on connections of its own, away from
// the window's thread; on another connection it reads at once. Only the
// latest search reports: one asked for while another runs starts after it,
// and replaces any other that waited.
class ClusterSearch : public QObject {
    Q_OBJECT
public:
    explicit ClusterSearch(QObject *parent = nullptr);
    ~ClusterSearch() override; // waits for a running search

    void Start(const QSqlDatabase &db, const CaseExportFilter &filter);
    // No search reports until the next Start.
    void Cancel();
    bool Searching() const { return worker.joinable(); }

signals:
    void Found(const ClusterGroups &found);

private:
    void run(const QString &connection, const CaseExportFilter &filter);
    void finished(int search, const ClusterGroups &found);

    std::thread worker;
    int latest = 0; // the number of the latest search asked for
    std::optional<std::pair<QString, CaseExportFilter>> waiting;
};
