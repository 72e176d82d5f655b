#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Gives every unaliased select-list item that is no plain column the name
// Oracle gives it, as a quoted alias: the expression as written, upper case,
// blanks removed (1 + 2 is 1+2, 'a b' is 'AB'), quoted names as written, at
// most 128 bytes. So the rewrites' own functions never show as a column's name.
void nameColumnsAsOracle(Nodes &nodes);

// A view or a table made from a query without a list of its columns' names
// takes them from the select list, where every expression needs an alias (ORA-00998).
bool checkNamedColumns(const Nodes &nodes, QString &error);

}
