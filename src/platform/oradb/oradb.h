#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The embedded database: a Qt SQL driver over SQLite that speaks the Oracle
// dialect the plug-in uses, so the same statements run on a hospital's
// Oracle server and on a local file.
namespace OraDb {

inline constexpr QLatin1StringView kDriverName("QORASQLITE");

// Makes kDriverName available to QSqlDatabase::addDatabase. Idempotent.
void registerDriver();

// A function that a schema brings with it, as a stored function on a server.
// It gets its arguments as NULL, qint64, double or QString (a date as its
// text) and gives its value the same way (a null QVariant for NULL).
using SchemaFunction = QVariant (*)(const QVariantList &arguments);

// Adds name(arguments...) to every connection opened after the call. A
// second call for the same name and argument count replaces the function.
void registerFunction(const QString &name, int arguments, SchemaFunction function);

// Runs a schema script (plain SQLite SQL; "create sequence" lines and
// VARCHAR2 widths handled as Oracle would) in one transaction.
bool runScript(const QSqlDatabase &db, const QString &script, QString *error);

}
