#pragma once

#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;

namespace OraDb {

// The columns, by name in capitals, whose type every table and view of the
// database that has one by that name agrees on. The translation reads a
// statement's columns by them: a comparison of a NUMBER column with a number
// needs no check for texts and stays as cheap as SQLite's own, and branches
// of columns of different types are refused as Oracle refuses them.
struct ColumnTypes {
    QSet<QString> numbers, texts, dates;
    QSet<QString> indexed; // the columns that lead an index
    QSet<QString> intervals; // the INTERVAL columns of some table
    QSet<QString> timestamps; // the dates that may hold a fraction of a second
    QSet<QString> chars; // the texts that are CHAR(n) everywhere, blank-padded
    QHash<QString, QSet<QString>> tables; // the column names of each table and view
};

ColumnTypes columnTypes(sqlite3 *db);

}
