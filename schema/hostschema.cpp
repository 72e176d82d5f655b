#include "hostschema.h"

#include "hostfunctions.h"

#include "platform/oradb/oradb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

// The files SQLite and the sequence store keep beside a database.
void removeCompanions(const QString &file)
{
    for (const char *suffix : {"-wal", "-shm", "-journal", ".seq", ".seq-journal"})
        QFile::remove(file + QLatin1StringView(suffix));
}

bool fail(QString *error, const QString &message)
{
    if (error) *error = message;
    return false;
}

// The demo's dates run up to this day. A demo database made on a later day
// has them moved by the days since, so that the query window, which opens on
// today, lists visits of today and of the weeks before it at the first query.
constexpr char kDemoLastDay[] = "2026-12-22";
// The YYYYMMDD dates of visits, diagnoses, registrations, foods and specimens;
// birth dates, times, card and specimen numbers stay as they are.
const char *const kDemoDates[][2] = {
    {"SF_BRXXB0", "GHRQ00"}, {"ZY_BRXXB0", "RYRQ00"}, {"ZY_BRXXB0", "CYRQ00"}, {"YS_BRZDXX", "ZDRQ00"},
    {"BQ_BRZDXX", "ZDRQ00"}, {"YS_SYJBDJ", "FBRQ00"}, {"YS_SYJBDJ", "JZRQ00"}, {"YS_SYJBDJ", "SWRQ00"},
    {"YS_SYJBDJ", "CZRQ00"}, {"YS_SYSPMX", "JSRQ00"}, {"YS_SYBBCJ", "CYRQ00"},
};

bool dateDemoUpToToday(const QSqlDatabase &db, QString *error)
{
    const QString days = QStringLiteral("(julianday(date('now','localtime')) - julianday('%1'))").arg(QLatin1StringView(kDemoLastDay));
    QString script;
    for (const auto &[table, column] : kDemoDates)
        script += QStringLiteral("update %1 set %2 = strftime('%Y%m%d', julianday(substr(%2,1,4)||'-'||substr(%2,5,2)||'-'||substr(%2,7,2)) + %3)"
                                 " where length(%2) = 8;\n")
                      .arg(QLatin1StringView(table), QLatin1StringView(column), days);
    QString message;
    if (OraDb::runScript(db, script, &message)) return true;
    return fail(error, QStringLiteral("dating the demo: ") + message);
}

// Makes a complete database at partial, or nothing.
bool build(const QString &partial, Content content, QString *error)
{
    const QString connection = QStringLiteral("hostschema-build-%1").arg(QCoreApplication::applicationPid());
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, connection);
        db.setDatabaseName(partial);
        ok = db.open() ? create(db, content, error) && (content != Content::Demo || dateDemoUpToToday(db, error))
                       : fail(error, db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok) {
        QFile::remove(partial);
        removeCompanions(partial);
    }
    return ok;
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

bool createFile(const QString &file, Content content, QString *error)
{
    registerDriver();
    if (QFileInfo::exists(file)) return true;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(error, QStringLiteral("cannot create the folder of %1").arg(file));
    // Two first starts at once: the second waits and then finds the file made.
    QLockFile lock(file + QStringLiteral(".init-lock"));
    lock.setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!lock.lock()) return fail(error, QStringLiteral("cannot lock %1.init-lock to create the database").arg(file));
    if (QFileInfo::exists(file)) return true;

    // Built under another name, so no half-made file is ever taken for a database.
    // Leftovers under that name come from a build that crashed while holding the lock.
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    removeCompanions(partial);
    if (!build(partial, content, error)) return false;

    // Companions without their database belong to no open connection (every creator
    // holds the lock); a stale journal would be replayed into the new file.
    removeCompanions(file);
    if (!QFile::rename(partial + QStringLiteral(".seq"), file + QStringLiteral(".seq"))
        || !QFile::rename(partial, file)) {
        QFile::remove(partial);
        removeCompanions(partial);
        QFile::remove(file + QStringLiteral(".seq"));
        return fail(error, QStringLiteral("cannot move the new database into place at %1").arg(file));
    }
    return true;
}

bool openDemoFile(const QString &file, const QString &connectionName, QString *error)
{
    if (!createFile(file, Content::Demo, error)) return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, connectionName);
    db.setDatabaseName(file);
    return db.open() || fail(error, db.lastError().text());
}

}
