#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Arithmetic and || of one level as Oracle computes them: * and / in
// decimal (ora_mul, ora_div), + and - in decimal or on dates (ora_add,
// ora_sub), || skipping NULL (ora_concat).
bool rewriteArithmetic(Nodes &level, QString &error);

}
