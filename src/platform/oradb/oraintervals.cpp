// INTERVAL YEAR TO MONTH (its literals, TO_YMINTERVAL, the months date arithmetic adds)
// and the functions that make an INTERVAL DAY TO SECOND.
#include "platform/oradb/oraintervals.h"

#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace OraDb {

// The sign is written for zero too, and years widen past two digits when needed: 14 gives +01-02,
// -3 gives -00-03, 0 gives +00-00. monthsFromText relies on this exact shape to read the value
// back.
void resultMonths(sqlite3_context *ctx, qint64 months)
{
    // Splitting the magnitude keeps the minus sign out of both the quotient and the remainder.
    const qint64 size = months < 0 ? -months : months;
    resultText(ctx, QStringLiteral("%1%2-%3")
                        .arg(QChar(months < 0 ? u'-' : u'+'))
                        .arg(size / 12, 2, 10, QChar(u'0'))
                        .arg(size % 12, 2, 10, QChar(u'0')));
}

std::optional<qint64> monthsFromText(const char *s, qint64 size)
{
    // [-+]yy…-mm: two to nine digits of years
    if (size < 6 || size > 13 || (s[0] != '+' && s[0] != '-') || s[size - 3] != '-') return std::nullopt;
    // The length check above leaves at most nine digits here, so neither this sum nor the count of
    // months can overflow 64 bits.
    qint64 years = 0;
    for (qint64 i = 1; i < size - 3; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        years = years * 10 + (s[i] - '0');
    }
    const char m1 = s[size - 2], m2 = s[size - 1];
    // Months run from 00 to 11; the last test refuses 12 to 19, which would be a further year.
    if (m1 < '0' || m1 > '1' || m2 < '0' || m2 > '9' || (m1 == '1' && m2 > '1')) return std::nullopt;
    // For +01-02 this is 1 * 12 + 0 * 10 + 2 = 14.
    const qint64 months = years * 12 + (m1 - '0') * 10 + (m2 - '0');
    return s[0] == '-' ? -months : months;
}

std::optional<qint64> monthsOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    return monthsFromText(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultMonthsAfter(sqlite3_context *ctx, const Date &d, qint64 months)
{
    // Ten thousand years or more either way yields no date, and the bound keeps the narrowing to
    // int below in range.
    if (!(months > -120000 && months < 120000)) { resultDate(ctx, std::nullopt); return; }
    // Counting months from year 0 with January as 0 lets the division carry or borrow years:
    // January 2024 less one month is 24287, which is year 2023, remainder 11, so December.
    const qint64 count = d.year * 12LL + d.month - 1 + months;
    Date out = d;
    out.year = int(count / 12);
    out.month = int(count % 12) + 1;
    // January 31 plus one month is an error, not the last day of February. A negative count skips
    // this test, since its remainder is no month, and ends as no date.
    if (count >= 0 && !QDate::isValid(out.year, out.month, out.day)) {
        resultError(ctx, QStringLiteral("ORA-01839: date not valid for month specified"));
        return;
    }
    resultDate(ctx, count < 0 ? std::nullopt : std::optional<Date>(out));
}

// The first value that isn't NULL fixes the kind of the sum, and a later one of the other kind
// fails it for good. The kind stays fixed even when a window has taken every row off again.
void changeIntervalSum(sqlite3_context *ctx, IntervalSum &sum, sqlite3_value *v, int sign)
{
    if (sum.failed || isNull(v)) return;
    if (const auto d = daySecondsOf(v); d && !sum.yearMonths) {
        sum.daySeconds = true;
        // Division truncates toward zero, so both parts carry the interval's sign: -1.5 seconds
        // adds -1 second and -500000000 nanoseconds.
        sum.seconds += sign * qint64(d->nanoseconds / kSecond);
        sum.nanoseconds += sign * qint64(d->nanoseconds % kSecond);
        // The widest precision seen is kept; taking a row off doesn't narrow it.
        sum.dayDigits = std::max(sum.dayDigits, d->dayDigits);
        sum.fractionDigits = std::max(sum.fractionDigits, d->fractionDigits);
    } else if (const auto m = monthsOf(v); m && !sum.daySeconds) {
        sum.yearMonths = true;
        sum.months += sign * *m;
    } else {
        sum.failed = true;
        resultError(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected INTERVAL got %1")
                             .arg(sum.daySeconds ? QStringLiteral("INTERVAL YEAR TO MONTH") : QStringLiteral("INTERVAL DAY TO SECOND")));
        return;
    }
    // NULLs and refused values never get here, so a count of zero means that nothing is left to
    // sum and the result is NULL.
    sum.count += sign;
}

void resultIntervalTotal(sqlite3_context *ctx, const IntervalSum *sum, bool averaging)
{
    if (!sum || sum->failed || sum->count == 0) { sqlite3_result_null(ctx); return; }
    const qint64 n = averaging ? sum->count : 1;
    if (sum->yearMonths) { resultMonths(ctx, sum->months / n); return; } // Oracle's AVG of months drops the rest
    // The two parts meet again in 128 bits, because the total in nanoseconds may not fit 64.
    const __int128 total = __int128(sum->seconds) * kSecond + sum->nanoseconds;
    // Half the divisor, with the total's sign, rounds the average to the nearest nanosecond, ties
    // away from zero: 5 over 2 becomes (5 + 1) / 2 = 3, and -5 becomes -3.
    const __int128 half = total < 0 ? -n / 2 : n / 2;
    resultDaySeconds(ctx, {(total + (averaging ? half : 0)) / n, sum->dayDigits, sum->fractionDigits});
}

namespace {

// ora_ym_interval(months): an INTERVAL YEAR TO MONTH literal.
void ymInterval(sqlite3_context *ctx, int, sqlite3_value **argv) { resultMonths(ctx, sqlite3_value_int64(argv[0])); }

// to_yminterval('y-m'): the interval of y years and m months.
void toYmInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    static const QRegularExpression form(QStringLiteral("^\\s*([-+]?)(\\d{1,9})-(\\d{1,2})\\s*$"));
    const auto m = form.match(valueText(argv[0]));
    // '1-12' matches the pattern but is refused, as months stop at 11.
    if (!m.hasMatch() || m.captured(3).toInt() > 11) { resultError(ctx, QStringLiteral("ORA-01867: the interval is invalid")); return; }
    // '-1-3' gives 15 here, and the sign, optional in the input, is applied to the whole: -01-03.
    const qint64 months = m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong();
    resultMonths(ctx, m.captured(1) == u'-' ? -months : months);
}

// numtodsinterval(n, unit): n days, hours, minutes or seconds, as an INTERVAL DAY(9) TO SECOND(9).
void numToDsInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto n = decimalArgument(ctx, argv[0]);
    if (!n) return;
    const QString unit = valueText(argv[1]).trimmed().toUpper();
    static const struct { const char *name; qint64 seconds; } units[] = {{"DAY", 86400}, {"HOUR", 3600}, {"MINUTE", 60}, {"SECOND", 1}};
    for (const auto &u : units) {
        if (unit != QLatin1StringView(u.name)) continue;
        // The product is taken in decimal, so a fractional count loses nothing to a double: 1.5
        // hours is 5400 seconds before it becomes nanoseconds.
        const auto ns = wholeNanoseconds(product(*n, {DecimalInt(u.seconds) * kSecond, 0}));
        if (!ns) resultError(ctx, QStringLiteral("ORA-01873: the leading precision of the interval is too small"));
        else resultDaySeconds(ctx, {*ns, kWidestInterval, kWidestInterval});
        return;
    }
    // Reached only when no unit matched, for example 'YEAR'.
    resultError(ctx, QStringLiteral("ORA-01760: illegal argument for function"));
}

// to_dsinterval('d hh:mi:ss[.f]') or to_dsinterval('P1DT2H3M4.5S'), as an INTERVAL DAY(9) TO SECOND(9).
void toDsInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const QString text = valueText(argv[0]);
    QString error;
    // The ISO form is tried first and its failure is silent; the error reported is the one from
    // reading the text as 'd hh:mi:ss'.
    auto interval = readIsoDuration(text);
    if (!interval) interval = readDaySeconds(text, IntervalField::Day, IntervalField::Second, kWidestInterval, kWidestInterval, error);
    if (interval) resultDaySeconds(ctx, {interval->nanoseconds, kWidestInterval, kWidestInterval});
    else resultError(ctx, error);
}

void intervalSumChange(sqlite3_context *ctx, sqlite3_value *v, int sign)
{
    // SQLite hands out this memory zeroed and runs no constructor, which works only while every
    // default in IntervalSum is zero or false. The pointer is null when memory runs out.
    if (auto *sum = static_cast<IntervalSum *>(sqlite3_aggregate_context(ctx, sizeof(IntervalSum)))) changeIntervalSum(ctx, *sum, v, sign);
}

void intervalSumStep(sqlite3_context *ctx, int, sqlite3_value **argv) { intervalSumChange(ctx, argv[0], 1); }
void intervalSumInverse(sqlite3_context *ctx, int, sqlite3_value **argv) { intervalSumChange(ctx, argv[0], -1); }

void intervalTotal(sqlite3_context *ctx, bool averaging)
{
    // Size 0 asks for the existing memory without allocating any, so a group with no rows gives a
    // null pointer and thus NULL.
    resultIntervalTotal(ctx, static_cast<IntervalSum *>(sqlite3_aggregate_context(ctx, 0)), averaging);
}

void intervalSumFinal(sqlite3_context *ctx) { intervalTotal(ctx, false); }
void intervalAvgFinal(sqlite3_context *ctx) { intervalTotal(ctx, true); }

// Sum and average share their step and inverse and differ only in the total. That total also
// serves as the window's running value, so it must leave the sum unchanged.
const FunctionSpec kIntervalFunctions[] = {
    {"ora_interval_sum", 1, nullptr, true, intervalSumStep, intervalSumFinal, intervalSumFinal, intervalSumInverse},
    {"ora_interval_avg", 1, nullptr, true, intervalSumStep, intervalAvgFinal, intervalAvgFinal, intervalSumInverse},
    {"numtodsinterval", 2, numToDsInterval, true},
    {"to_dsinterval", 1, toDsInterval, true},
    {"ora_ym_interval", 1, ymInterval, true},
    {"to_yminterval", 1, toYmInterval, true},
};

}

FunctionList intervalFunctions() { return kIntervalFunctions; }

}
