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

// The reads one after the other on db; the first failure's message.
QString readInTurn(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    for (SheetRead &sheet : reads)
        if (const QString failure = read(db, sheet); !failure.isEmpty()) return failure;
    return {};
}

// The given connection's reads in one read-only transaction.
QString readInOneTransaction(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    try {
        const ReadOnlyTransaction snapshot(db);
        return readInTurn(db, reads);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// Whether the commits pause, known once decided counts down.
struct PauseDecision {
    std::latch decided{1};
    bool paused = false;
};

// Opens a connection of its own before it is known whether the commits pause, since
// opening takes longer than beginning; reads only once they do. Counts down begun
// once its read transaction began, failed to, or will not.
QString readOnOwnConnection(const QString &sourceConnection, SheetRead &sheet, PauseDecision &pause, std::latch &begun)
{
    QString failure;
    bool counted = false;
    try {
        OwnConnection connection(sourceConnection, "check");
        QSqlDatabase &own = connection.Db();
        if (!own.open()) throw ECaseCheckError(own.lastError().text());
        pause.decided.wait();
        if (pause.paused) {
            const ReadOnlyTransaction snapshot(own);
            begun.count_down();
            counted = true;
            failure = read(own, sheet);
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!counted) begun.count_down();
    return failure;
}

// Every read begins its transaction while the commits pause: they all read one committed state.
// Without the pause in time they are read one after the other on db instead, in one transaction.
QString readSideBySide(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    std::vector<QString> failures(size_t(reads.size()));
    PauseDecision decision;
    std::latch begun(reads.size());
    std::vector<std::thread> threads;
    const QString source = db.connectionName();
    for (SheetRead &sheet : reads)
        threads.emplace_back([&failures, &sheet, &begun, &decision, source, i = threads.size()] {
            failures[i] = readOnOwnConnection(source, sheet, decision, begun);
        });
    std::optional<CommitPause> pause(std::in_place, db);
    decision.paused = pause->Holding();
    decision.decided.count_down();
    begun.wait();
    pause.reset();
    for (std::thread &t : threads) t.join();
    if (!decision.paused) return readInOneTransaction(db, reads);
    for (const QString &failure : failures)
        if (!failure.isEmpty()) return failure;
    return {};
}

}

void RunSheetReads(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    const QString failure = ReadsOnOwnConnections(db) ? readSideBySide(db, reads) : readInTurn(db, reads);
    if (!failure.isEmpty()) throw ECaseCheckError(failure);
}
