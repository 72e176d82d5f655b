#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oratokens.h"

namespace OraDb {

// ORDER BY terms of a level that name no NULLS place get Oracle's: NULLs
// sort as the largest value, last ascending and first descending (SQLite
// sorts them as the smallest). Terms that may be texts or intervals sort by
// the ORA_SORT collation: every expression, alias and place, and where
// collatedTexts (texts do not sort by their UTF-8 bytes: a GBK database, a
// linguistic NLS_SORT) every column that is not a NUMBER or DATE; elsewhere a
// column keeps SQLite's order, which its index may give.
void rewriteOrderBy(Nodes &level, const ColumnTypes &columns, bool collatedTexts);

// A comparison where a side is an interval compares by the ORA_BINARY
// collation, which orders intervals by their length; one with a number is
// refused (ORA-00932). Where collatedTexts, so does a <, >, <= or >= with a
// text literal beyond ASCII: the bytes of GBK then order it.
bool collateComparisons(Nodes &level, bool collatedTexts, QString &error);

}
