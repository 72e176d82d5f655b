#include "hostschema.h"

#include "oradb.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSqlError>

namespace HostSchema {

namespace {

const char *const kSchema[] = {"host_tables", "own_tables", "views_host", "views_registration", "views_export",
                               "views_print", "data_dictionaries"};
const char *const kReference[] = {"data_icd10", "data_address"};

bool runResource(const QSqlDatabase &db, const char *name, QString *error)
{
    QFile f(QStringLiteral(":/schema/%1.sql").arg(QLatin1StringView(name)));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("schema script %1 missing").arg(QLatin1StringView(name));
        return false;
    }
    QString message;
    if (OraDb::runScript(db, QString::fromUtf8(f.readAll()), &message)) return true;
    if (error) *error = QStringLiteral("%1.sql: %2").arg(QLatin1StringView(name), message);
    return false;
}

}

bool create(const QSqlDatabase &db, Content content, QString *error)
{
    for (const char *name : kSchema)
        if (!runResource(db, name, error)) return false;
    if (content == Content::Empty) return true;
    for (const char *name : kReference)
        if (!runResource(db, name, error)) return false;
    return runResource(db, content == Content::Demo ? "data_demo" : "bench_large", error);
}

// The files SQLite and the sequence store keep beside a database.
static void removeCompanions(const QString &file)
{
    for (const char *suffix : {"-wal", "-shm", "-journal", ".seq"}) QFile::remove(file + QLatin1StringView(suffix));
}

bool openDemoFile(const QString &file, const QString &connectionName, QString *error)
{
    OraDb::registerDriver();
    const bool fresh = !QFileInfo::exists(file);
    if (fresh) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        removeCompanions(file); // a journal left from a deleted file would be replayed into the new one
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, connectionName);
    db.setDatabaseName(file);
    if (!db.open()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    if (!fresh || create(db, Content::Demo, error)) return true;
    db.close();
    // A half-made file would be taken for a database at the next start.
    QFile::remove(file);
    removeCompanions(file);
    return false;
}

}
