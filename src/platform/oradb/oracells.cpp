#include "oracells.h"

#include "oraresult.h"

#include <QSqlQuery>

namespace OraDb {

bool ReadCurrentRow(const QSqlQuery &query, std::vector<CellView> &cells)
{
    const auto *result = dynamic_cast<const OraResult *>(query.result());
    return result && result->currentRow(cells);
}

bool OraResult::currentRow(std::vector<CellView> &cells) const
{
    const int row = at() - firstBufferedRow;
    if (row < 0 || row >= rows.rows()) return false;
    cells.resize(std::size_t(rows.columnCount()));
    for (int field = 0; field < rows.columnCount(); ++field) cells[std::size_t(field)] = rows.view(row, field);
    return true;
}

}
