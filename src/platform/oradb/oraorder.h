#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// ORDER BY terms of a level that name no NULLS place get Oracle's: NULLs
// sort as the largest value, last ascending and first descending (SQLite
// sorts them as the smallest).
void rewriteNullOrder(Nodes &level);

}
