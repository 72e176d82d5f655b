#pragma once

#include "platform/oradb/oratokens.h"
#include "platform/oradb/oravalues.h"

namespace OraDb {

// Oracle refuses a scalar subquery that gives more than one row
// (ORA-01427); SQLite takes the first. A subquery that may give several
// rows gets its value through the aggregate ora_single, which fails on a
// second row: in its select list when it is a plain query, else over the
// query as a whole. Aggregates without GROUP BY and ROWNUM bounds are left
// as they are. Runs on the statement as written, before the rewrites.
void guardScalarSubqueries(Nodes &nodes);

FunctionList subqueryFunctions();

}
