#pragma once

#include "HeadlessExport.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Command line of the workstation stand-in.
struct WorkstationOptions {
    QString databaseFile;       // embedded database; the demo database by default
    bool createMissingDatabase = true; // the default file, or --init
    QString driver;             // a Qt SQL driver for a real server instead (QOCI, QODBC, ...)
    QString databaseName, host, user, connectOptions;
    int port = -1;
    QString plugin;             // path of libCorvane.so
    int operatorId = 0;
    bool check = false;         // headless: run CheckSYJB and print true/false
    double visitId = 0;
    double visitKind = 0;
    QString printRegistration, printFile; // headless: --print-pdf DJID00 OUT.pdf
    HeadlessExport exportJob;   // headless: --export
    QString reply;              // --help or --version: the text to print instead of running

    // Parses the arguments; on a mistake returns false with the message.
    bool Parse(const QStringList &arguments, QString &error);
    // Whether the arguments ask only for --help or --version, which need no display.
    static bool AsksOnlyForText(const QStringList &arguments);
    // Whether a window could be shown: a display, or a Qt platform chosen.
    static bool HasDisplay(const QStringList &arguments);
    static QString DemoDatabaseFile();
    // Opens the connection the options name, creating the demo database on first start.
    bool OpenDatabase(const QString &connectionName, QString &error) const;
};
