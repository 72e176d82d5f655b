#pragma once

#include "casequery/UnitYS_SYJBBRXX.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"

#include <QStringList>

// The visit ids that the query window's grid shows, top to bottom.
inline QStringList listed(const TFrmYS_SYJBBRXX &w)
{
    QStringList ids;
    const int column = w.queryMBXX->FieldIndex(QStringLiteral("ZYGHID"));
    for (int r = 0; r < w.columnFilters->rowCount(); ++r)
        ids << w.queryMBXX->Value(w.columnFilters->mapToSource(w.columnFilters->index(r, 0)).row(), column).toString();
    return ids;
}
