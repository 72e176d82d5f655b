#include "casequery/SnapshotReading.h"

#include "casequery/CaseExportError.h"
#include "platform/oradb/oraembedded.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// A commit takes milliseconds: a transaction of another connection still
// open after this long is not waited for.
constexpr int kCommitPauseWaitMs = 1000;

QString pauseConnectionName()
{
    static std::atomic<int> serial = 0;
    return QStringLiteral("corvane-commit-pause-%1").arg(++serial);
}

}

bool ReadsOnOwnConnections(const QSqlDatabase &db)
{
    return OraDb::IsEmbedded(db.driver()) && QFileInfo(db.databaseName()).isFile();
}

CommitPause::CommitPause(const QSqlDatabase &db) : name(pauseConnectionName())
{
    QSqlDatabase pause = QSqlDatabase::cloneDatabase(db, name);
    pause.setConnectOptions(pause.connectOptions() + QStringLiteral(";BUSY_TIMEOUT=%1").arg(kCommitPauseWaitMs)); // the last one counts
    // The embedded driver's transaction takes the write lock at once.
    holding = pause.open() && pause.transaction();
}

CommitPause::~CommitPause()
{
    {
        QSqlDatabase pause = QSqlDatabase::database(name, false);
        if (holding) pause.rollback();
        pause.close();
    }
    QSqlDatabase::removeDatabase(name);
}

ReadOnlyTransaction::ReadOnlyTransaction(const QSqlDatabase &connection) : db(connection)
{
    // Qt's Oracle and ODBC drivers commit every statement by themselves
    // outside a transaction of Qt's, which would end this one at once. The
    // embedded driver's would take the write lock instead.
    if (!OraDb::IsEmbedded(db.driver()) && db.driver()->hasFeature(QSqlDriver::Transactions)) qtTransaction = db.transaction();
    QSqlQuery start(db);
    if (start.exec(QStringLiteral("SET TRANSACTION READ ONLY"))) return;
    const QString message = start.lastError().text();
    if (qtTransaction) db.rollback(); // a refused start leaves an open transaction of the host's alone
    throw ECaseExportError(message);
}

ReadOnlyTransaction::~ReadOnlyTransaction()
{
    if (qtTransaction)
        db.rollback();
    else
        QSqlQuery(db).exec(QStringLiteral("rollback"));
}
