#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;

// The database a program works on: an embedded file (the demo database by
// default), or a server reached through a Qt SQL driver with the password read
// from HIS_DB_PASSWORD, never from the command line.
struct ConnectionOptions {
    QString databaseFile;
    bool createMissingDatabase = true; // the default file, or --init
    QString driver;                    // a Qt SQL driver for a real server instead (QOCI, QODBC, ...)
    QString databaseName, host, user, connectOptions;
    int port = -1;

    // --db, --init, --driver, --database, --host, --port, --user, --options.
    static QList<QCommandLineOption> Options();
    void Read(const QCommandLineParser &parser);
    // Opens the connection the options name, creating the demo database on first use.
    bool Open(const QString &connectionName, QString &error) const;

    static QString DemoDatabaseFile();
};
