/*
 * Summarizes a database's schema by column name. One query lists the columns of tables and views,
 * and its loop folds equally named ones into a single kind; the kinds are sorted into sets after
 * the loop, since a later table can still overturn an earlier one. A second query adds the index
 * columns. If it fails the rest is still returned, while a failure to prepare the first gives an
 * empty result.
 */
#include "platform/oradb/oracolumntypes.h"

#include <QHash>
#include <sqlite3.h>

namespace OraDb {

namespace {

enum class Kind { Number, Text, Date, Other };

// The types INTERVAL DAY TO SECOND and YEAR TO MONTH of a column take here.
bool isInterval(const QByteArray &declared) { return declared.startsWith("ORA_DAY_SECOND") || declared.startsWith("ORA_YEAR_MONTH"); }

// The kind of a declared type, by SQLite's affinity rules; a DATE has numeric affinity but holds texts.
Kind kindOf(const QByteArray &declared)
{
    const QByteArray t = declared.toUpper();
    // Intervals must be caught here: ORA_DAY_SECOND matches none of the tests below and would end
    // as a Number.
    if (t.isEmpty() || t.contains("BLOB") || isInterval(t)) return Kind::Other;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return Kind::Text;
    if (t.contains("DATE") || t.contains("TIME")) return Kind::Date;
    return Kind::Number;
}

}

ColumnTypes columnTypes(sqlite3 *db)
{
    QHash<QString, Kind> kinds; // Other where two disagree
    QHash<QString, bool> padded; // CHAR(n) in every table
    ColumnTypes types;
    sqlite3_stmt *s = nullptr;
    const char *sql = "SELECT p.name, p.type, m.name FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type IN ('table', 'view')";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return {};
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).toUpper();
        const QByteArray declared = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)).trimmed().toUpper();
        const Kind kind = kindOf(declared);
        // One table is enough for this set and for timestamps, whatever kind the name has
        // elsewhere.
        if (isInterval(declared.toUpper())) types.intervals.insert(name);
        if (kind == Kind::Date && declared != "DATE") types.timestamps.insert(name);
        types.tables[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2))).toUpper()].insert(name);
        // Starts as true and stays false once one declaration differs: CHAR(3) in one table and
        // VARCHAR2(3) in another leave the name in texts but not in chars.
        padded[name] = padded.value(name, true) && (declared.startsWith("CHAR") || declared.startsWith("NCHAR"));
        const auto known = kinds.constFind(name);
        // Other is final: Number, Date, Number turns to Other at the second and keeps it, as the
        // third no longer matches.
        kinds.insert(name, known == kinds.constEnd() || *known == kind ? kind : Kind::Other);
    }
    sqlite3_finalize(s);
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        switch (it.value()) {
        case Kind::Number: types.numbers.insert(it.key()); break;
        case Kind::Text:
            types.texts.insert(it.key());
            if (padded.value(it.key())) types.chars.insert(it.key());
            break;
        case Kind::Date: types.dates.insert(it.key()); break;
        case Kind::Other: break;
        }
    }
    // An index that leads with an expression has no column name there, hence the NULL test.
    const char *indexes = "SELECT DISTINCT ii.name FROM sqlite_schema m, pragma_index_list(m.name) il, pragma_index_info(il.name) ii "
                          "WHERE m.type = 'table' AND ii.seqno = 0 AND ii.name IS NOT NULL";
    if (sqlite3_prepare_v2(db, indexes, -1, &s, nullptr) != SQLITE_OK) return types;
    while (sqlite3_step(s) == SQLITE_ROW)
        types.indexed.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).toUpper());
    sqlite3_finalize(s);
    return types;
}

}
