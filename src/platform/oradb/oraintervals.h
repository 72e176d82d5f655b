#pragma once

#include "platform/oradb/oradate.h"

#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace OraDb {

// An INTERVAL YEAR TO MONTH travels as the text Oracle prints for it: +01-02, -00-03.
void resultMonths(sqlite3_context *ctx, qint64 months);
// The months of such a text; nothing for any other value.
std::optional<qint64> monthsOf(sqlite3_value *v);
std::optional<qint64> monthsFromText(const char *text, qint64 size);
// The date some months after d, its day of month and time kept: a day the
// month lacks is refused (ORA-01839), as Oracle refuses it.
void resultMonthsAfter(sqlite3_context *ctx, const Date &d, qint64 months);

}
