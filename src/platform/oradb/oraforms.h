#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle's forms that SQLite's grammar lacks, as calls of the driver's
// functions: TRIM([LEADING|TRAILING|BOTH] [c] FROM s), EXTRACT(field FROM d),
// TIMESTAMP '...' literals (their fraction kept), INTERVAL '...' DAY|HOUR|
// MINUTE|SECOND [TO ...] literals (as the text a DAY TO SECOND interval
// travels in), INTERVAL '...' YEAR|MONTH [TO MONTH] literals (as
// ora_ym_interval(months)), and FROM DUAL CONNECT BY LEVEL <= n to make n rows.
bool rewriteForms(Nodes &level, QString &error);

}
