#pragma once

#include <QSet>
#include <QString>

struct sqlite3;

namespace OraDb {

// The names, in capitals, of the columns that are a NUMBER in every table
// and view of the database that has one by that name: compared with a
// number, such a column holds no text to refuse, so the comparison needs
// no check and stays as cheap as SQLite's own.
QSet<QString> numberColumns(sqlite3 *db);

}
