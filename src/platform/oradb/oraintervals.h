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

// The sum of intervals of one kind, each of its inputs read once. In
// SQLite's aggregate memory, aligned for 64 bits: no 128-bit member.
struct IntervalSum {
    qint64 seconds = 0, nanoseconds = 0; // the whole seconds and the rest, summed apart
    qint64 months = 0, count = 0;
    int dayDigits = 0, fractionDigits = 0;
    bool daySeconds = false, yearMonths = false, failed = false;
};
// Adds the value (sign 1) or, for a window's row that leaves its frame, takes it off (-1); ORA-00932 for one of another kind.
void changeIntervalSum(sqlite3_context *ctx, IntervalSum &sum, sqlite3_value *v, int sign);
// The sum, or the average; NULL for no value.
void resultIntervalTotal(sqlite3_context *ctx, const IntervalSum *sum, bool averaging);

}
