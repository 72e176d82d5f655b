#pragma once

#include <QString>

namespace OraDb {

// The Oracle error for a SQLite error message, so every refusal of a
// statement carries an Oracle code; what the file or the machine gives (a
// damaged file, a full disk) stays as it is. statement is the SQLite text
// that failed, when known: it tells an insert from an update.
QString oracleMessage(const QString &sqliteMessage, const QString &statement = {});

// Oracle's own code for a statement that is not properly ended at index at
// of the statement as written (an unknown verb, a missing FROM or BY), else
// the message as it is; a missing expression at the end right after FROM is
// a missing table name.
QString oracleSyntaxError(const QString &message, const QString &written, qsizetype at);

}
