#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle refuses branches of different types where it can see them: the
// results of a CASE (ORA-00932), NVL of a number and a date (ORA-00932) or
// of a number and a text that is no number (ORA-01722), DECODE's results,
// and the columns of a UNION, INTERSECT or MINUS (ORA-01790). SQLite takes
// any mix. The types seen are those of literals, known functions and
// operators, and of columns by columns; where a type is not seen, the
// branch is not refused.
bool checkBranchTypes(const Nodes &level, const ColumnTypes &columns, QString &error);

}
