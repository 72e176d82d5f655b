#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Refuses, as Oracle does, a select block of the level whose list mixes
// aggregates with plain columns while it has no GROUP BY (ORA-00937), or
// names a plain column that its GROUP BY of plain columns lacks (ORA-00979);
// SQLite would answer with the columns of some row.
bool checkSingleGroup(const Nodes &level, QString &error);

}
