#include "surveillance/SheetReads.h"

#include "surveillance/CaseRecords.h"
#include "casequery/SnapshotReading.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Reads the statement's rows; the database's message when it fails.
QString read(const QSqlDatabase &db, SheetRead &sheet)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sheet.statement)) return q.lastError().text();
    const int columns = q.record().count();
    while (q.next()) {
        QStringList &row = sheet.rows.emplace_back();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row << q.value(i).toString();
    }
    return q.lastError().isValid() ? q.lastError().text() : QString();
}

QString readOnOwnConnection(const QString &sourceConnection, SheetRead &sheet)
{
    static std::atomic<int> serial = 0;
    const QString name = QStringLiteral("corvane-check-%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(sourceConnection, name);
        failure = own.open() ? read(own, sheet) : own.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

}

void RunSheetReads(const QSqlDatabase &db, QList<SheetRead> &reads)
{
    std::vector<QString> failures(size_t(reads.size()));
    if (ReadsOnOwnConnections(db)) {
        std::vector<std::thread> threads;
        const QString source = db.connectionName();
        for (SheetRead &sheet : reads)
            threads.emplace_back([&failures, &sheet, source, i = threads.size()] { failures[i] = readOnOwnConnection(source, sheet); });
        for (std::thread &t : threads) t.join();
    } else {
        for (qsizetype i = 0; i < reads.size(); ++i) failures[size_t(i)] = read(db, reads[i]);
    }
    for (const QString &failure : failures)
        if (!failure.isEmpty()) throw ECaseCheckError(failure);
}
