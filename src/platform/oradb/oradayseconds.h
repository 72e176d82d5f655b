#pragma once

#include "platform/oradb/oradate.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace OraDb {

struct Decimal;

// An INTERVAL DAY TO SECOND: a span of nanoseconds, with the digits Oracle
// prints of its days and of its fraction of a second (DAY(2) TO SECOND(6)
// for a literal, DAY(9) TO SECOND(9) for a difference of timestamps).
struct DaySeconds {
    __int128 nanoseconds = 0;
    int dayDigits = 2;
    int fractionDigits = 6;
};

inline constexpr int kWidestInterval = 9; // digits of days and of the fraction
inline constexpr qint64 kSecond = 1000000000; // nanoseconds

// Such an interval travels as the text Oracle prints for it: +01 02:03:04.500000.
// Its nanoseconds are rounded to its fraction's digits; nothing when its days need more than nine.
std::optional<QByteArray> daySecondsText(DaySeconds interval);
// The interval such a text holds; nothing for any other text.
std::optional<DaySeconds> daySecondsFromText(const char *text, qint64 size);
std::optional<DaySeconds> daySecondsOf(sqlite3_value *v);
// The interval as that text; ORA-01873 when its days need more digits than nine.
void resultDaySeconds(sqlite3_context *ctx, const DaySeconds &interval);

// The fields of a DAY TO SECOND interval, from the largest.
enum class IntervalField { Day, Hour, Minute, Second };

// The interval a literal's value or TO_DSINTERVAL's text writes in the fields
// from leading to trailing ('1 2:03:04.5' for DAY TO SECOND): the leading field
// has at most leadingPrecision digits (ORA-01873), the others their clock's
// range (ORA-01850 to ORA-01852); nothing, and error set, when it is not read.
std::optional<DaySeconds> readDaySeconds(const QString &value, IntervalField leading, IntervalField trailing,
                                         int leadingPrecision, int fractionDigits, QString &error);
// The ISO 8601 duration TO_DSINTERVAL also reads: P1DT2H3M4.5S, -PT30M.
std::optional<DaySeconds> readIsoDuration(const QString &value);

// A number of nanoseconds rounded to a whole one; nothing past 10^30.
std::optional<__int128> wholeNanoseconds(const Decimal &nanoseconds);

// ds * n, n * ds and ds / n, for ora_mul and ora_div: false when neither
// operand is a DAY TO SECOND interval; else true, the result or error set.
bool scaledInterval(sqlite3_context *ctx, sqlite3_value **argv, bool dividing);

inline const QLatin1StringView kIntervalArithmetic("ORA-30081: invalid data type for datetime/interval arithmetic");

// The date an interval after d: a TIMESTAMP keeps the fraction, a DATE has none.
std::optional<Date> dateAfter(const Date &d, __int128 nanoseconds, bool timestamp);
// The interval from b to a, as Oracle gives it for TIMESTAMP - TIMESTAMP.
DaySeconds between(const Date &a, const Date &b);

}
