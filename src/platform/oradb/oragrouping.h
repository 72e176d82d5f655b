#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Refuses, as Oracle does, a select block of the level whose list names a
// column outside its aggregates, also inside an expression, while it has no
// GROUP BY (ORA-00937), or names a column that no expression of its GROUP
// BY holds (ORA-00979), in its HAVING and ORDER BY too; SQLite would answer
// with the columns of some row. An item that is a GROUP BY expression as
// written is grouped; an ORDER BY may name the select list's aliases.
bool checkSingleGroup(const Nodes &level, QString &error);

}
