#include "oracells.h"

#include "oraresult.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace OraDb {

bool ReadCurrentRow(const QSqlQuery &query, std::vector<CellView> &cells)
{
    const auto *result = dynamic_cast<const OraResult *>(query.result());
    return result && result->currentRow(cells);
}

namespace {

// The value of the statement's current row, uncopied.
CellView columnCell(sqlite3_stmt *s, int field)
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

bool OraResult::currentRow(std::vector<CellView> &cells) const
{
    const int columns = rows.columnCount();
    if (cursorOpen) {
        if (at() != cursorRow) return false;
        cells.resize(std::size_t(columns));
        for (int field = 0; field < columns; ++field) cells[std::size_t(field)] = columnCell(statement->stmt, field);
        return true;
    }
    const int row = at() - firstBufferedRow;
    if (row < 0 || row >= rows.rows()) return false;
    cells.resize(std::size_t(columns));
    for (int field = 0; field < columns; ++field) cells[std::size_t(field)] = rows.view(row, field);
    return true;
}

}
