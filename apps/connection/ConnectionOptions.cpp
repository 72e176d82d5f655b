/*
 * Turns the parsed command line into the settings of one database connection and opens it. Options
 * declares the options a parser must know before parsing, Read copies their values into the
 * struct, and Open uses those values, so the three run in that order. An empty driver selects the
 * embedded file; a driver name selects a server, and the file settings then play no part. Open
 * registers the connection under the caller's name, by which it is fetched afterwards.
 */
#include "connection/ConnectionOptions.h"

#include "hostschema.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>

namespace {

const char kPasswordVariable[] = "HIS_DB_PASSWORD";

}

QString ConnectionOptions::DemoDatabaseFile()
{
    // The generic data folder carries no application name, so programs with different names get
    // the same demo file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvane/demo.db");
}

QList<QCommandLineOption> ConnectionOptions::Options()
{
    return {
        {QStringLiteral("db"), QStringLiteral("Embedded database file (default: the demo database)."), QStringLiteral("FILE")},
        {QStringLiteral("init"), QStringLiteral("Create the --db file with the demo data when it does not exist.")},
        {QStringLiteral("driver"), QStringLiteral("Qt SQL driver of a real server, e.g. QOCI or QODBC."), QStringLiteral("NAME")},
        {QStringLiteral("database"), QStringLiteral("Database name (Oracle service or ODBC DSN)."), QStringLiteral("NAME")},
        {QStringLiteral("host"), QStringLiteral("Server host."), QStringLiteral("HOST")},
        {QStringLiteral("port"), QStringLiteral("Server port."), QStringLiteral("PORT")},
        {QStringLiteral("user"), QStringLiteral("User name."), QStringLiteral("USER")},
        {QStringLiteral("options"), QStringLiteral("Driver connect options."), QStringLiteral("OPTIONS")},
    };
}

void ConnectionOptions::Read(const QCommandLineParser &p)
{
    const QString db = QStringLiteral("db");
    databaseFile = p.isSet(db) ? p.value(db) : DemoDatabaseFile();
    // Without --db this is true, so the demo file may be created. With --db alone it is false, and
    // with --db and --init it is true again.
    createMissingDatabase = !p.isSet(db) || p.isSet(QStringLiteral("init")); // a mistyped --db makes no new database
    driver = p.value(QStringLiteral("driver"));
    databaseName = p.value(QStringLiteral("database"));
    host = p.value(QStringLiteral("host"));
    user = p.value(QStringLiteral("user"));
    connectOptions = p.value(QStringLiteral("options"));
    // -1 stands for no --port, and Open passes on only a port above 0, so the driver otherwise
    // keeps its own default.
    port = p.isSet(QStringLiteral("port")) ? p.value(QStringLiteral("port")).toInt() : -1;
}

bool ConnectionOptions::Open(const QString &connectionName, QString &error) const
{
    if (driver.isEmpty()) {
        // This test must come before openDemoFile, which may create the file.
        if (!createMissingDatabase && !QFileInfo::exists(databaseFile)) {
            error = QStringLiteral("%1: the database file does not exist (--init creates it)").arg(databaseFile);
            return false;
        }
        return HostSchema::openDemoFile(databaseFile, connectionName, &error);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(databaseName);
    db.setHostName(host);
    if (port > 0) db.setPort(port);
    db.setUserName(user);
    // An unset variable gives an empty password. Like the other settings, it has to be in place
    // before open().
    db.setPassword(qEnvironmentVariable(kPasswordVariable));
    db.setConnectOptions(connectOptions);
    if (db.open()) return true;
    error = db.lastError().text();
    return false;
}
