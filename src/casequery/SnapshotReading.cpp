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

}

bool ReadsOnOwnConnections(const QSqlDatabase &db)
{
    return OraDb::IsEmbedded(db.driver()) && QFileInfo(db.databaseName()).isFile();
}

OwnConnection::OwnConnection(const QString &sourceConnection, const char *purpose)
{
    static std::atomic<int> serial = 0;
    name = QStringLiteral("corvane-%1-%2").arg(QLatin1StringView(purpose)).arg(++serial);
    db = QSqlDatabase::cloneDatabase(sourceConnection, name);
}

OwnConnection::~OwnConnection()
{
    db.close();
    db = QSqlDatabase(); // the last handle goes before the name
    QSqlDatabase::removeDatabase(name);
}

CommitPause::CommitPause(const QSqlDatabase &db) : pause(db.connectionName(), "commit-pause")
{
    QSqlDatabase &own = pause.Db();
    own.setConnectOptions(own.connectOptions() + QStringLiteral(";BUSY_TIMEOUT=%1").arg(kCommitPauseWaitMs)); // the last one counts
    // The embedded driver's transaction takes the write lock at once.
    holding = own.open() && own.transaction();
}

CommitPause::~CommitPause()
{
    if (holding) pause.Db().rollback();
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
