#include "casequery/CellText.h"

#include "platform/data/ColumnText.h"
#include "platform/oradb/oracells.h"

#include <QByteArrayView>
#include <charconv>

bool AppendCellText(QByteArray &out, const OraDb::CellView &cell)
{
    switch (cell.kind) {
    case OraDb::CellView::Integer: {
        char digits[24];
        // to_chars writes no terminating NUL, so the length comes from end: -120 gives 4 bytes.
        const auto end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
        out.append(digits, end - digits);
        return true;
    }
    case OraDb::CellView::Real: out += PlainDecimal(cell.real).toUtf8(); return true;
    case OraDb::CellView::Text: {
        const QByteArrayView text(cell.data, cell.size);
        // QString::fromUtf8 would drop a byte order mark at the start.
        if (!text.isValidUtf8() || text.startsWith("\xEF\xBB\xBF")) return false;
        out.append(text);
        return true;
    }
    default: return false;
    }
}
