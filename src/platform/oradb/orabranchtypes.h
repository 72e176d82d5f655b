#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle refuses branches of different types where it can see them: the
// results of a CASE (ORA-00932), NVL of a number and a date (ORA-00932) or
// of a number and a text that is no number (ORA-01722), DECODE's results,
// and the columns of a UNION, INTERSECT or MINUS (ORA-01790). SQLite takes
// any mix. Only the types of literals, known functions and operators are
// seen; a column's type is not, so such a branch is never refused.
bool checkBranchTypes(const Nodes &level, QString &error);

}
