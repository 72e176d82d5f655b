#pragma once

#include <QDate>
#include <QString>

struct sqlite3;
struct sqlite3_value;

namespace OraDb {

class SequenceStore;

// Registers on a connection the Oracle functions that statements use:
// nvl, trim, substrb, to_number, to_date, to_char, mod, ora_concat (for ||),
// ora_num and ora_divisor (operands of arithmetic), ora_decode (decode),
// ora_sysdate, ora_nextval, ora_samenextval (a row's later NEXTVAL) and the
// host's SF_BQ_CSRQTONL.
bool registerFunctions(sqlite3 *db, SequenceStore *sequences, QString &error);

// Text of a value as Oracle prints it: whole numbers without a decimal point.
QString valueText(sqlite3_value *value);

// The age text of the host's function, e.g. "34岁", "5月", "12天"; empty when the date is unusable.
QString ageText(const QString &birthDate, const QDate &today);

}
