#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle compares a text with a number as numbers ('01' = 1); SQLite
// compares a text column with a number as texts. A number literal compared
// with something becomes CAST(n AS NUMERIC), whose numeric affinity makes
// SQLite read the other side as a number too (an index still serves it); an
// IN list of numbers becomes equalities, since IN takes the left side's
// affinity.
void rewriteNumberComparisons(Nodes &level);

}
