#pragma once

#include "connection/ConnectionOptions.h"

#include <QString>
#include <QStringList>

// Command line of the workstation stand-in.
struct WorkstationOptions {
    ConnectionOptions connection;
    QString plugin;             // path of libCorvane.so
    int operatorId = 0;
    QString reply;              // --help or --version: the text to print instead of running

    // Parses the arguments; on a mistake returns false with the message.
    bool Parse(const QStringList &arguments, QString &error);
    // Whether the arguments ask only for --help or --version, which need no display.
    static bool AsksOnlyForText(const QStringList &arguments);
    // Whether a window could be shown: a display, or a Qt platform chosen.
    static bool HasDisplay(const QStringList &arguments);
    // Its own options (those of --help and --version aside).
    static QList<QCommandLineOption> Options();
};
