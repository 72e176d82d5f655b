#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Arithmetic and || of one level as Oracle computes them: * and / read their
// operands as numbers (ora_num, ora_divisor), + and - add days to dates
// (ora_add, ora_sub), || skips NULL (ora_concat).
bool rewriteArithmetic(Nodes &level, QString &error);

}
