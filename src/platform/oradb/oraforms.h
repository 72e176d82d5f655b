#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle's forms that SQLite's grammar lacks, as calls of the driver's
// functions: TRIM([LEADING|TRAILING|BOTH] [c] FROM s), EXTRACT(field FROM d),
// TIMESTAMP '...' and INTERVAL '...' DAY|HOUR|MINUTE|SECOND [TO ...]
// literals (an interval is its number of days, as date arithmetic takes it),
// and FROM DUAL CONNECT BY LEVEL <= n to make n rows.
bool rewriteForms(Nodes &level, QString &error);

}
