#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oratokens.h"

namespace OraDb {

// How a connection sorts texts: by their UTF-8 bytes, by the bytes of the
// database's GBK, or by a linguistic NLS_SORT.
enum class TextOrder { Utf8, Gbk, Linguistic };

// ORDER BY terms of a level that name no NULLS place get Oracle's: NULLs
// sort as the largest value, last ascending and first descending (SQLite
// sorts them as the smallest). Terms that may be texts or intervals sort by
// the ORA_SORT collation: every expression, alias and place, and where texts
// do not sort by their UTF-8 bytes every column that is not a NUMBER or DATE,
// except, on GBK, one that leads an index: it keeps the index's order, so that
// an ordered read that stops early (the lookups') stays an index read, and
// its codes are ASCII, which both orders sort alike.
void rewriteOrderBy(Nodes &level, const ColumnTypes &columns, TextOrder order);

// A comparison where a side is an interval compares by the ORA_BINARY
// collation, which orders intervals by their length; one with a number is
// refused (ORA-00932), as is one with a NUMBER or DATE column, a date or
// SYSDATE; BETWEEN with an interval takes the collation too.
// On GBK, so does a <, >, <= or >= with a text literal
// beyond ASCII: the bytes of GBK order it.
bool collateComparisons(Nodes &level, const ColumnTypes &columns, TextOrder order, QString &error);
// min(x) and max(x) of what may be an interval (all but a column of a known
// type, whose index may give them) take the ORA_BINARY collation.
void collateExtremes(Nodes &level, const ColumnTypes &columns);

// sum(x) and avg(x) of an interval (an interval expression or column) become
// ora_interval_sum and ora_interval_avg, also as window functions, in every
// level: after the rewrites that must see them as aggregates.
void renameIntervalAggregates(Nodes &nodes, const ColumnTypes &columns);

}
