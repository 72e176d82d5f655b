/*
 * Collects, from the declared types of all tables and views in the schema, the upper-case names of
 * columns that hold numbers wherever they occur.
 */
#include "platform/oradb/oranumbercolumns.h"

#include <sqlite3.h>

namespace OraDb {

namespace {

// Whether a declared type gives SQLite's numeric affinity, a DATE's (texts) aside.
bool isNumberType(const QByteArray &declared)
{
    const QByteArray t = declared.toUpper();
    // A column without a declared type, such as a view's expression, doesn't count as a number.
    if (t.isEmpty() || t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT") || t.contains("BLOB")) return false;
    return !t.contains("DATE") && !t.contains("TIME");
}

}

QSet<QString> numberColumns(sqlite3 *db)
{
    QSet<QString> numbers, others;
    sqlite3_stmt *s = nullptr;
    const char *sql = "SELECT p.name, p.type FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type IN ('table', 'view')";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return {};
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).toUpper();
        const QByteArray type(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
        (isNumberType(type) ? numbers : others).insert(name);
    }
    sqlite3_finalize(s);
    // A name that is NUMBER in one table and VARCHAR2 in another is dropped, since the name alone
    // can't tell which is meant.
    return numbers.subtract(others);
}

}
