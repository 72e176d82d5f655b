/*
 * Fills a RowBuffer from a stepped statement: clear() fixes the column count, then each append()
 * takes one row, whose texts are held as offsets because bytes may move as it grows.
 */
#include "platform/oradb/orarows.h"

#include <sqlite3.h>

namespace OraDb {

void RowBuffer::clear(int columnCount)
{
    columns = columnCount;
    rowCount = 0;
    bytes.clear(); // the cells stay, to be written over by the next rows
}

void RowBuffer::append(sqlite3_stmt *s)
{
    const std::size_t first = std::size_t(rowCount) * std::size_t(columns);
    // Grows only past the largest size reached so far: with 3 columns, row 2 needs cells 6 to 8,
    // nine in all.
    if (cells.size() < first + std::size_t(columns)) cells.resize(first + std::size_t(columns));
    Cell *row = cells.data() + first;
    for (int i = 0; i < columns; ++i) {
        const CellView v = columnCell(s, i);
        Cell &c = row[i];
        c.kind = v.kind;
        switch (v.kind) {
        case CellView::Null: break;
        case CellView::Integer: c.integer = v.integer; break;
        case CellView::Real: c.real = v.real; break;
        default:
            c.size = v.size;
            c.offset = qsizetype(bytes.size());
            if (v.size > 0) bytes.insert(bytes.end(), v.data, v.data + v.size); // no zero fill before the copy
        }
    }
    ++rowCount;
}

}
