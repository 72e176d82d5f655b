#pragma once

#include <QMetaType>
#include <QVariant>
#include <vector>

struct sqlite3_stmt;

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
    bool isNull(int row, int field) const;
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

}
