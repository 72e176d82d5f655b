#pragma once

#include "platform/oradb/oratokens.h"

#include <QSet>

namespace OraDb {

// Arithmetic and || of one level as Oracle computes them: * and / in
// decimal (ora_mul, ora_div), + and - in decimal or on dates (ora_add,
// ora_sub), || skipping NULL (ora_concat). A sum with a TIMESTAMP operand
// (a literal, SYSTIMESTAMP, TO_TIMESTAMP, CAST AS TIMESTAMP or one of the
// timestampColumns) is ora_ts_add or ora_ts_sub, which keep fractions and
// give an INTERVAL DAY TO SECOND for a difference.
bool rewriteArithmetic(Nodes &level, const QSet<QString> &timestampColumns, QString &error);

}
