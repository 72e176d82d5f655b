#include "orarows.h"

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
    if (cells.size() < first + std::size_t(columns)) cells.resize(first + std::size_t(columns));
    Cell *row = cells.data() + first;
    for (int i = 0; i < columns; ++i) {
        sqlite3_value *v = sqlite3_column_value(s, i);
        Cell &c = row[i];
        c.type = sqlite3_value_type(v);
        switch (c.type) {
        case SQLITE_INTEGER: c.integer = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: c.real = sqlite3_value_double(v); break;
        case SQLITE_NULL: break;
        default: {
            const char *data = static_cast<const char *>(c.type == SQLITE_BLOB ? sqlite3_value_blob(v) : static_cast<const void *>(sqlite3_value_text(v)));
            c.size = sqlite3_value_bytes(v);
            c.offset = qsizetype(bytes.size());
            if (c.size > 0) bytes.insert(bytes.end(), data, data + c.size); // no zero fill before the copy
        }
        }
    }
    ++rowCount;
}

}
