#pragma once

#include <QByteArray>

namespace OraDb {
struct CellView;
}

// Appends the UTF-8 text that ColumnText gives for the embedded driver's
// value, without a QVariant or QString on the way: integers, reals and
// valid UTF-8 texts. False, appending nothing, for a NULL, a blob, a text
// that is not valid UTF-8 or one that starts with a byte order mark, which
// the caller reads as before.
bool AppendCellText(QByteArray &out, const OraDb::CellView &cell);
