/*
 * Reads a query's current row straight from the embedded driver, without a QVariant in between:
 * the driver check and the cast lead from the QSqlQuery to the driver's own result, which serves
 * the row from its open cursor or from its buffer.
 */
#include "platform/oradb/oracells.h"

#include "platform/oradb/oradecimal.h"
#include "platform/oradb/oraembedded.h"
#include "platform/oradb/oraresult.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace OraDb {

bool ReadCurrentRow(const QSqlQuery &query, std::vector<CellView> &cells)
{
    if (!IsEmbedded(query.driver())) return false;
    const auto *result = dynamic_cast<const OraResult *>(query.result());
    return result && result->currentRow(cells);
}

bool OraResult::currentRow(std::vector<CellView> &cells) const
{
    const int columns = rows.columnCount();
    if (cursorOpen) {
        // The statement holds just the row last stepped to, so no other position can be read from
        // it.
        if (at() != cursorRow) return false;
        cells.resize(std::size_t(columns));
        for (int field = 0; field < columns; ++field) cells[std::size_t(field)] = numberCell(field, columnCell(statement->stmt, field));
        return true;
    }
    const int row = at() - firstBufferedRow;
    // With firstBufferedRow 100, position 105 is buffer row 5.
    if (row < 0 || row >= rows.rows()) return false;
    cells.resize(std::size_t(columns));
    for (int field = 0; field < columns; ++field) cells[std::size_t(field)] = numberCell(field, rows.view(row, field));
    return true;
}

QByteArray NumberText(double d)
{
    const auto decimal = decimalOf(Number{false, 0, d});
    return decimal ? decimalText(*decimal) : QByteArray::number(d);
}

}
