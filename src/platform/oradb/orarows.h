#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace OraDb {

// The rows a statement returned, in compact form: one small cell per value
// and the bytes of every text and blob in one buffer. Values become
// QVariants only when asked for. clear() keeps the memory for the next rows.
class RowBuffer {
public:
    void clear(int columns);
    // Copies the statement's current row.
    void append(sqlite3_stmt *s);
    int rows() const { return rowCount; }
    int columnCount() const { return columns; }
    bool isNull(int row, int field) const { return cell(row, field).type == SQLITE_NULL; }
    QVariant value(int row, int field, QMetaType type) const;

private:
    struct Cell {
        int type = 0;
        int size = 0;    // bytes of a text or blob
        union {
            qint64 integer = 0;
            double real;
            qsizetype offset; // of a text or blob in bytes
        };
    };

    const Cell &cell(int row, int field) const { return cells[std::size_t(row) * std::size_t(columns) + std::size_t(field)]; }

    int columns = 0;
    int rowCount = 0;
    std::vector<Cell> cells;
    std::vector<char> bytes;
};

// A real number as callers read it: whole ones print without ".0".
inline QVariant realValue(double d)
{
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return qlonglong(d);
    return d;
}

// Always inline, like columnValue: they run once for every value a caller reads.
[[gnu::always_inline]] inline QVariant RowBuffer::value(int row, int field, QMetaType type) const
{
    const Cell &c = cell(row, field);
    switch (c.type) {
    case SQLITE_NULL: return QVariant(type);
    case SQLITE_INTEGER: return qlonglong(c.integer);
    case SQLITE_FLOAT: return realValue(c.real);
    case SQLITE_BLOB: return QByteArray(bytes.data() + c.offset, c.size);
    default: return QString::fromUtf8(bytes.data() + c.offset, c.size);
    }
}

// The same value read straight from the statement's current row, uncopied.
[[gnu::always_inline]] inline QVariant columnValue(sqlite3_stmt *s, int field, QMetaType type)
{
    sqlite3_value *v = sqlite3_column_value(s, field);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant(type);
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return realValue(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_value_blob(v)); // before its size, which it may change
        return QByteArray(data, sqlite3_value_bytes(v));
    }
    default: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(data, sqlite3_value_bytes(v));
    }
    }
}

}
