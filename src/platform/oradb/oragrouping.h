#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Refuses, as Oracle does with ORA-00937, a select block of the level whose
// list mixes aggregates with plain columns while it has no GROUP BY (SQLite
// would answer with the columns of some row).
bool checkSingleGroup(const Nodes &level, QString &error);

}
