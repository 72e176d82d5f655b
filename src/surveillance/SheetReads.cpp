#include "surveillance/SheetReads.h"

#include "surveillance/CaseRecords.h"
#include "casequery/SnapshotReading.h"

#include <QSqlError>
#include <QSqlQuery>

#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Reads the statement's rows; the database's message when it fails.
QString read(const QSqlDatabase &db, SheetRead &sheet)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sheet.statement)) return q.lastError().text();
    while (q.next()) sheet.take(q);
    return q.lastError().isValid() ? q.lastError().text() : QString();
}

// Counts down begun once its read transaction began, or failed to.
QString readOnOwnConnection(const QString &sourceConnection, SheetRead &sheet, std::latch &begun)
{
    QString failure;
    bool counted = false;
    try {
        OwnConnection connection(sourceConnection, "check");
        QSqlDatabase &own = connection.Db();
        if (!own.open()) throw ECaseCheckError(own.lastError().text());
        const ReadOnlyTransaction snapshot(own);
        begun.count_down();
        counted = true;
        failure = read(own, sheet);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!counted) begun.count_down();
    return failure;
}

}

// Every read begins its transaction while the commits pause: they all read one committed state.
void RunSheetReads(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    std::vector<QString> failures(size_t(reads.size()));
    if (ReadsOnOwnConnections(db)) {
        std::optional<CommitPause> pause(std::in_place, db);
        std::latch begun(reads.size());
        std::vector<std::thread> threads;
        const QString source = db.connectionName();
        for (SheetRead &sheet : reads)
            threads.emplace_back([&failures, &sheet, &begun, source, i = threads.size()] {
                failures[i] = readOnOwnConnection(source, sheet, begun);
            });
        begun.wait();
        pause.reset();
        for (std::thread &t : threads) t.join();
    } else {
        for (qsizetype i = 0; i < reads.size(); ++i) failures[size_t(i)] = read(db, reads[i]);
    }
    for (const QString &failure : failures)
        if (!failure.isEmpty()) throw ECaseCheckError(failure);
}
