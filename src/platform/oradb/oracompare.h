#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oratokens.h"

#include <QSet>
#include <QtGlobal>

namespace OraDb {

// Oracle compares a text with a number as numbers ('01' = 1) and refuses a
// text that is no number (ORA-01722); SQLite compares a text column with a
// number as texts and finds no row. A number literal compared with
// something becomes CAST(n AS NUMERIC), whose numeric affinity makes SQLite
// read the other side as a number too (an index still serves it); an IN
// list of numbers becomes equalities, since IN takes the left side's
// affinity. Where the other side may be a text (a column, a text, a call),
// ora_number_check(x) AND ... before the comparison refuses a text that is
// no number in each row the comparison reads; a column named in
// numberColumns (see oracolumntypes.h) needs no check. A parameter marked
// numberBound is compared as a number literal is.
void rewriteNumberComparisons(Nodes &level, const QSet<QString> &numberColumns);

// Marks the parameters of the statement that the bits of numbers name (the
// first parameter written is bit 0) as bound to numbers. Gives the bits of
// the parameters that stand whole in a comparison, as a number literal
// would be rewritten there, with no column of numberColumns: only those
// compare otherwise when bound to numbers. numberColumnCompared gets the bits
// of those compared with a column of numberColumns, where a text bound must read as a number.
quint64 markNumberParameters(Nodes &nodes, quint64 numbers, const QSet<QString> &numberColumns, quint64 &numberColumnCompared);

// Oracle compares a CHAR(n) with its blanks padded only against a CHAR or a
// literal; against a VARCHAR2 column or a function's text it compares the
// texts as they are, where the CHAR's RTRIM collation would pad: such a
// comparison gets COLLATE BINARY.
void rewritePaddedComparisons(Nodes &level, const ColumnTypes &columns);

}
