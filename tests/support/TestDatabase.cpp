/*
 * Gives a test an SQL connection of its own, filled by HostSchema on opening and unregistered on
 * destruction; a failure in setup or in added rows ends the run through qFatal, while a failing
 * query comes back as text.
 */
#include "TestDatabase.h"

#include "hostfunctions.h"
#include "platform/oradb/oradb.h"

#include <QSqlError>
#include <QSqlQuery>

TestDatabase::TestDatabase(HostSchema::Content content, const QString &file)
{
    static int serial = 0;
    name = QStringLiteral("test-db-%1").arg(++serial);
    HostSchema::registerDriver();
    db = QSqlDatabase::addDatabase(OraDb::kDriverName, name);
    db.setDatabaseName(file.isEmpty() ? QStringLiteral(":memory:") : file);
    if (!db.open()) qFatal("cannot open test database: %s", qPrintable(db.lastError().text()));
    QString error;
    if (!HostSchema::create(db, content, &error)) qFatal("cannot create test database: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    db.close();
    // The member must let go of the connection before removeDatabase, which otherwise warns that
    // it is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void TestDatabase::Add(const QString &script)
{
    QString error;
    if (!OraDb::runScript(db, script, &error)) qFatal("test rows: %s", qPrintable(error));
}

QString TestDatabase::Value(const QString &sql) const
{
    QSqlQuery q(db);
    if (!q.exec(sql)) return QStringLiteral("ERROR ") + q.lastError().text();
    return q.next() ? q.value(0).toString() : QString();
}
