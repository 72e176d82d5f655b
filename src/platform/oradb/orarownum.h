#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// ROWNUM of each select block of a level: in the select list a row number,
// in the WHERE clause a LIMIT around which DISTINCT and ORDER BY go outside.
// hidden is given for the top level of a query, which may then sort by
// columns added at its end (their count is set).
bool rewriteRownum(Nodes &level, int *hidden, QString &error);

}
