#pragma once

#include "platform/oradb/oracells.h"
#include "platform/oradb/orashorttexts.h"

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
    bool isNull(int row, int field) const { return cell(row, field).kind == CellView::Null; }
    CellView view(int row, int field) const;

private:
    // A CellView whose text or blob lies in `bytes`.
    struct Cell {
        CellView::Kind kind = CellView::Null;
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

// Whole numbers read as integers, so that they print without ".0".
inline bool isWholeNumber(double real)
{
    return std::trunc(real) == real && std::fabs(real) < 9.2e18;
}

// A real number as a cell: a whole number is an Integer.
inline CellView realCell(double d)
{
    CellView v;
    if (isWholeNumber(d)) {
        v.kind = CellView::Integer;
        v.integer = qint64(d);
    } else {
        v.kind = CellView::Real;
        v.real = d;
    }
    return v;
}

// Always inline, like the readers below: they run once for every value a caller reads.
[[gnu::always_inline]] inline QVariant variantOf(const CellView &c, QMetaType nullType, int field, ShortTexts &shortTexts)
{
    switch (c.kind) {
    case CellView::Null: return QVariant(nullType);
    case CellView::Integer: return qlonglong(c.integer);
    case CellView::Real: return c.real;
    case CellView::Blob: return QByteArray(c.data, c.size);
    default:
        if (c.size > 0 && c.size <= ShortTexts::kShort) return shortTexts.text(field, c.data, c.size);
        return QString::fromUtf8(c.data, c.size);
    }
}

[[gnu::always_inline]] inline CellView RowBuffer::view(int row, int field) const
{
    const Cell &c = cell(row, field);
    CellView v;
    v.kind = c.kind;
    switch (c.kind) {
    case CellView::Null: break;
    case CellView::Integer: v.integer = c.integer; break;
    case CellView::Real: v.real = c.real; break;
    default:
        v.size = c.size;
        v.data = bytes.data() + c.offset;
    }
    return v;
}

// The value of the statement's current row, uncopied.
[[gnu::always_inline]] inline CellView columnCell(sqlite3_stmt *s, int field)
{
    sqlite3_value *v = sqlite3_column_value(s, field);
    CellView c;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
        c.kind = CellView::Integer;
        c.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT: return realCell(sqlite3_value_double(v));
    case SQLITE_BLOB:
        c.kind = CellView::Blob;
        c.data = static_cast<const char *>(sqlite3_value_blob(v)); // before its size, which it may change
        c.size = sqlite3_value_bytes(v);
        break;
    default:
        c.kind = CellView::Text;
        c.data = reinterpret_cast<const char *>(sqlite3_value_text(v));
        c.size = sqlite3_value_bytes(v);
    }
    return c;
}

}
