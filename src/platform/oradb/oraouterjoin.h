#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle's old outer join: a table whose columns a WHERE condition marks
// with (+) is joined to the query's other tables by LEFT JOIN, ON the
// conditions that mark it; the other conditions stay in the WHERE. What
// Oracle refuses is refused with its code: (+) in an OR or IN (ORA-01719),
// on two tables of one condition (ORA-01468), between two tables both ways
// (ORA-01416), joining a table to more than one other (ORA-01417), beside
// an ANSI join (ORA-25156), against a subquery (ORA-01799), on a column of
// an enclosing query (ORA-01705), outside a WHERE (ORA-30563).
bool rewriteOuterJoins(Nodes &level, const ColumnTypes &columns, QString &error);

}
