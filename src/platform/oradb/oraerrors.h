#pragma once

#include <QString>

namespace OraDb {

// The Oracle error for a SQLite error message, so every refusal of a
// statement carries an Oracle code; what the file or the machine gives (a
// damaged file, a full disk) stays as it is. statement is the SQLite text
// that failed, when known: it tells an insert from an update.
QString oracleMessage(const QString &sqliteMessage, const QString &statement = {});

}
