#pragma once

#include <QSqlDatabase>
#include <QString>

// The embedded database: a Qt SQL driver over SQLite that speaks the Oracle
// dialect the plug-in uses, so the same statements run on a hospital's
// Oracle server and on a local file.
namespace OraDb {

inline constexpr QLatin1StringView kDriverName("QORASQLITE");

// Makes kDriverName available to QSqlDatabase::addDatabase. Idempotent.
void registerDriver();

// Runs a schema script (plain SQLite SQL; "create sequence" lines and
// VARCHAR2 widths handled as Oracle would) in one transaction.
bool runScript(const QSqlDatabase &db, const QString &script, QString *error);

}
