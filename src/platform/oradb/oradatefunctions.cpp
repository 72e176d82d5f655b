// Oracle's date arithmetic and date functions on the text form of dates.
#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oraintervals.h"
#include "platform/oradb/oravalues.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace OraDb {

namespace {

// None beyond the years a date can hold.
std::optional<Date> plusDays(const Date &d, double days)
{
    // Written as a negated comparison so that NaN is refused along with huge values. The limit,
    // nearly 11000 years of days, also keeps the product below well within a qint64.
    if (!(std::fabs(days) < 4e6)) return std::nullopt;
    // Rounding to the nearest second absorbs the error of fractions: 1.0 / 24 times 86400 becomes
    // exactly 3600.
    return Date::fromSeconds(d.seconds() + std::llround(days * kDay));
}

// An empty result means that the error is already set on ctx, so callers simply return.
std::optional<Number> operand(sqlite3_context *ctx, sqlite3_value *v)
{
    auto n = numberOf(v);
    if (!n) resultError(ctx, kInvalidNumber);
    return n;
}

// The sum or difference of two numbers, in decimal unless both are integers and it fits.
void numbers(sqlite3_context *ctx, sqlite3_value **argv, bool subtracting)
{
    const auto a = operand(ctx, argv[0]);
    const auto b = a ? operand(ctx, argv[1]) : std::nullopt;
    if (!a || !b) return;
    qint64 exact = 0;
    const bool overflow = subtracting ? __builtin_sub_overflow(a->i, b->i, &exact) : __builtin_add_overflow(a->i, b->i, &exact);
    if (a->integer && b->integer && !overflow) { sqlite3_result_int64(ctx, exact); return; }
    const auto x = decimalOf(argv[0], *a), y = decimalOf(argv[1], *b);
    if (!x || !y) { resultError(ctx, QStringLiteral("ORA-01426: numeric overflow")); return; }
    resultDecimal(ctx, subtracting ? difference(*x, *y) : sum(*x, *y));
}

const QLatin1StringView kDateExpected("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");

// ora_cast_date(x, timestamp): CAST(x AS DATE), which drops a fraction of a second, or AS TIMESTAMP.
void castDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    auto d = dateOf(argv[0]);
    if (!d) {
        const bool text = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
        resultError(ctx, text ? QStringLiteral("ORA-01861: literal does not match format string")
                              : QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        return;
    }
    if (!sqlite3_value_int(argv[1])) d->nanosecond = 0;
    resultDate(ctx, d);
}

const QLatin1StringView kMixedIntervals("ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got INTERVAL YEAR TO MONTH");

// a ± b where one is an INTERVAL DAY TO SECOND: a date moved by it, or the
// two intervals' sum; a TIMESTAMP moved keeps its fraction, a DATE gets none.
void daySecondsSum(sqlite3_context *ctx, sqlite3_value **argv, const std::optional<Date> &date, bool subtracting, bool timestamps)
{
    const auto a = daySecondsOf(argv[0]), b = daySecondsOf(argv[1]);
    if (monthsOf(argv[a ? 1 : 0])) { resultError(ctx, kMixedIntervals); return; }
    if (date && b) {
        resultDate(ctx, dateAfter(*date, subtracting ? -b->nanoseconds : b->nanoseconds, timestamps || date->nanosecond));
    } else if (date && a && !subtracting) {
        resultDate(ctx, dateAfter(*date, a->nanoseconds, timestamps || date->nanosecond));
    } else if (a && b) {
        resultDaySeconds(ctx, {subtracting ? a->nanoseconds - b->nanoseconds : a->nanoseconds + b->nanoseconds,
                               std::max(a->dayDigits, b->dayDigits), std::max(a->fractionDigits, b->fractionDigits)});
    } else {
        resultError(ctx, kIntervalArithmetic);
    }
}

bool hasDaySeconds(sqlite3_value **argv) { return daySecondsOf(argv[0]) || daySecondsOf(argv[1]); }

// a + b, where one side may be a date and the other a number of days or an interval.
void addValues(sqlite3_context *ctx, sqlite3_value **argv, bool timestamps)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto da = dateOf(argv[0]);
    const auto db = dateOf(argv[1]);
    if (da && db) { resultError(ctx, QStringLiteral("ORA-00975: date + date not allowed")); return; }
    if (const auto months = da ? monthsOf(argv[1]) : db ? monthsOf(argv[0]) : std::nullopt) {
        resultMonthsAfter(ctx, da ? *da : *db, *months);
        return;
    }
    const auto ma = monthsOf(argv[0]), mb = ma ? monthsOf(argv[1]) : std::nullopt;
    if (mb) { resultMonths(ctx, *ma + *mb); return; }
    if (hasDaySeconds(argv)) { daySecondsSum(ctx, argv, da ? da : db, false, timestamps); return; }
    if (da || db) {
        const auto n = operand(ctx, argv[da ? 1 : 0]);
        if (n) resultDate(ctx, plusDays(da ? *da : *db, n->d));
        return;
    }
    numbers(ctx, argv, false);
}

// a - b; date - date is the days between them, with their fraction, and for
// TIMESTAMPs the INTERVAL DAY TO SECOND between them.
void subtractValues(sqlite3_context *ctx, sqlite3_value **argv, bool timestamps)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto da = dateOf(argv[0]);
    const auto db = dateOf(argv[1]);
    if (da && db) {
        if (timestamps || da->nanosecond || db->nanosecond) resultDaySeconds(ctx, between(*da, *db));
        else resultDouble(ctx, double(da->seconds() - db->seconds()) / kDay);
        return;
    }
    if (hasDaySeconds(argv)) { daySecondsSum(ctx, argv, da, true, timestamps); return; }
    if (db) { resultError(ctx, kDateExpected); return; }
    const auto ma = monthsOf(argv[0]), mb = ma ? monthsOf(argv[1]) : std::nullopt;
    if (mb) { resultMonths(ctx, *ma - *mb); return; }
    if (const auto months = da ? monthsOf(argv[1]) : std::nullopt) {
        resultMonthsAfter(ctx, *da, -*months);
        return;
    }
    if (da) {
        const auto n = operand(ctx, argv[1]);
        if (n) resultDate(ctx, plusDays(*da, -n->d));
        return;
    }
    numbers(ctx, argv, true);
}

// ora_add and ora_sub; ora_ts_add and ora_ts_sub where an operand is a TIMESTAMP.
void add(sqlite3_context *ctx, int, sqlite3_value **argv) { addValues(ctx, argv, false); }
void subtract(sqlite3_context *ctx, int, sqlite3_value **argv) { subtractValues(ctx, argv, false); }
void addTimestamp(sqlite3_context *ctx, int, sqlite3_value **argv) { addValues(ctx, argv, true); }
void subtractTimestamp(sqlite3_context *ctx, int, sqlite3_value **argv) { subtractValues(ctx, argv, true); }

// DAY, HOUR, MINUTE or SECOND (with its fraction) of an interval, each with the interval's sign.
void extractDaySeconds(sqlite3_context *ctx, const QString &field, const DaySeconds &interval)
{
    static const char *const fields[] = {"DAY", "HOUR", "MINUTE", "SECOND"};
    static const qint64 units[] = {kDay, 3600, 60, 1}, ranges[] = {0, 24, 60, 60};
    const __int128 size = interval.nanoseconds < 0 ? -interval.nanoseconds : interval.nanoseconds;
    const int sign = interval.nanoseconds < 0 ? -1 : 1;
    for (int f = 0; f < 4; ++f) {
        if (field != QLatin1StringView(fields[f])) continue;
        __int128 whole = size / kSecond / units[f];
        if (ranges[f]) whole %= ranges[f];
        if (f < 3) { sqlite3_result_int64(ctx, sign * qint64(whole)); return; }
        resultDecimal(ctx, {sign * (whole * kSecond + size % kSecond), -9});
        return;
    }
    resultError(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

// ora_extract(field, d): EXTRACT(field FROM d).
void extract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const QString field = valueText(argv[0]);
    if (const auto months = monthsOf(argv[1])) { // of an INTERVAL YEAR TO MONTH: its years or its months
        const bool years = field == QLatin1StringView("YEAR");
        if (years || field == QLatin1StringView("MONTH")) sqlite3_result_int64(ctx, years ? *months / 12 : *months % 12);
        else resultError(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source"));
        return;
    }
    if (const auto interval = daySecondsOf(argv[1])) { extractDaySeconds(ctx, field, *interval); return; }
    const auto d = dateOf(argv[1]);
    if (!d) { resultError(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source")); return; }
    static const struct { const char *name; int Date::*part; } fields[] = {
        {"YEAR", &Date::year}, {"MONTH", &Date::month}, {"DAY", &Date::day},
        {"HOUR", &Date::hour}, {"MINUTE", &Date::minute}, {"SECOND", &Date::second},
    };
    if (field == QLatin1StringView("SECOND") && d->nanosecond) { sqlite3_result_double(ctx, d->second + d->nanosecond / 1e9); return; }
    for (const auto &f : fields) {
        if (field == QLatin1StringView(f.name)) { sqlite3_result_int(ctx, (*d).*f.part); return; }
    }
    resultError(ctx, QStringLiteral("ORA-00907: missing right parenthesis (EXTRACT of %1)").arg(field));
}

enum class Unit { Century, Year, IsoYear, Quarter, Month, Week, IsoWeek, MonthWeek, StartOfWeek, Day, Hour, Minute, Unknown };

Unit unitOf(const QString &format)
{
    const QString f = format.trimmed().toUpper();
    static const struct { const char *name; Unit unit; } units[] = {
        {"CC", Unit::Century}, {"SCC", Unit::Century},
        {"SYYYY", Unit::Year}, {"YYYY", Unit::Year}, {"YEAR", Unit::Year}, {"SYEAR", Unit::Year}, {"YYY", Unit::Year},
        {"YY", Unit::Year}, {"Y", Unit::Year}, {"IYYY", Unit::IsoYear}, {"IYY", Unit::IsoYear}, {"IY", Unit::IsoYear},
        {"I", Unit::IsoYear}, {"Q", Unit::Quarter}, {"MONTH", Unit::Month}, {"MON", Unit::Month}, {"MM", Unit::Month},
        {"RM", Unit::Month}, {"WW", Unit::Week}, {"IW", Unit::IsoWeek}, {"W", Unit::MonthWeek}, {"DAY", Unit::StartOfWeek},
        {"DY", Unit::StartOfWeek}, {"D", Unit::StartOfWeek}, {"DD", Unit::Day}, {"DDD", Unit::Day}, {"J", Unit::Day},
        {"HH", Unit::Hour}, {"HH12", Unit::Hour}, {"HH24", Unit::Hour}, {"MI", Unit::Minute},
    };
    for (const auto &u : units)
        if (f == QLatin1StringView(u.name)) return u.unit;
    return Unit::Unknown;
}

Date daysAfter(const QDate &day, qint64 days) { return Date::at(day.addDays(days)); }

// Monday of the first ISO week of an ISO year: the week that holds January 4th.
QDate isoYearStart(int isoYear)
{
    const QDate fourth(isoYear, 1, 4);
    return fourth.addDays(1 - fourth.dayOfWeek());
}

// The period of a unit that holds d: its start, the next period's start, and
// from when d rounds up to the next: July 1st of a year, the 16th day of a
// quarter's second month or of a month, half a week, noon, half past, 30 seconds.
struct Period {
    Date start, next, half;
};

// firstDay: the territory's first day of the week, as QDate counts days.
Period periodOf(const Date &d, Unit unit, int firstDay)
{
    const QDate day = d.calendarDate();
    auto week = [](const QDate &start) { return Period{Date::at(start), daysAfter(start, 7), Date::at(start.addDays(3), 12)}; };
    auto weekFrom = [&](const QDate &first) { return week(first.addDays(first.daysTo(day) / 7 * 7)); };
    switch (unit) {
    case Unit::Century: { // centuries begin with a year 1: 2001-2100
        const int first = (d.year - 1) / 100 * 100 + 1;
        return {{first, 1, 1}, {first + 100, 1, 1}, {first + 50, 1, 1}};
    }
    case Unit::Year: return {{d.year, 1, 1}, {d.year + 1, 1, 1}, {d.year, 7, 1}};
    case Unit::IsoYear: {
        int year = 0;
        day.weekNumber(&year);
        return {Date::at(isoYearStart(year)), Date::at(isoYearStart(year + 1)), {year, 7, 1}};
    }
    case Unit::Quarter: {
        const int first = (d.month - 1) / 3 * 3 + 1;
        return {{d.year, first, 1}, Date::at(QDate(d.year, first, 1).addMonths(3)), {d.year, first + 1, 16}};
    }
    case Unit::Month: return {{d.year, d.month, 1}, Date::at(QDate(d.year, d.month, 1).addMonths(1)), {d.year, d.month, 16}};
    case Unit::Week: return weekFrom(QDate(d.year, 1, 1)); // weeks begin on the weekday of January 1st
    case Unit::IsoWeek: return week(day.addDays(1 - day.dayOfWeek()));
    case Unit::MonthWeek: return weekFrom(QDate(d.year, d.month, 1));
    case Unit::StartOfWeek: return week(day.addDays(-((day.dayOfWeek() - firstDay + 7) % 7)));
    case Unit::Day: return {Date::at(day), daysAfter(day, 1), Date::at(day, 12)};
    case Unit::Hour: {
        const Date start = Date::at(day, d.hour);
        return {start, Date::fromSeconds(start.seconds() + 3600), Date::at(day, d.hour, 30)};
    }
    case Unit::Minute: {
        const Date start = Date::at(day, d.hour, d.minute);
        return {start, Date::fromSeconds(start.seconds() + 60), Date::at(day, d.hour, d.minute, 30)};
    }
    case Unit::Unknown: break;
    }
    return {};
}

// trunc and round: of a date to a unit, or of a number to places.
void dateOrNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool rounding)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) { sqlite3_result_null(ctx); return; }
    if (const auto date = dateOf(argv[0])) {
        const Unit unit = argc > 1 ? unitOf(valueText(argv[1])) : Unit::Day;
        if (unit == Unit::Unknown) { resultError(ctx, QStringLiteral("ORA-01899: bad precision specifier")); return; }
        const Period p = periodOf(*date, unit, firstDayOfWeek(territoryOf(ctx)));
        resultDate(ctx, rounding && *date >= p.half ? p.next : p.start);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    const auto places = argc > 1 ? numberOf(argv[1]) : Number{};
    if (!places) { resultError(ctx, kInvalidNumber); return; }
    const int p = int(std::clamp(std::trunc(places->d), -1000.0, 1000.0));
    if (n->integer && p >= 0) { resultNumber(ctx, *n); return; }
    const auto d = decimalOf(argv[0], *n);
    if (!d) { resultError(ctx, QStringLiteral("ORA-01426: numeric overflow")); return; }
    resultDecimal(ctx, atPlaces(*d, p, rounding ? Rounding::HalfAwayFromZero : Rounding::TowardZero));
}

void trunc(sqlite3_context *ctx, int argc, sqlite3_value **argv) { dateOrNumber(ctx, argc, argv, false); }
void round(sqlite3_context *ctx, int argc, sqlite3_value **argv) { dateOrNumber(ctx, argc, argv, true); }

// The date argument of a date function: a date, or an error already set.
std::optional<Date> dateArgument(sqlite3_context *ctx, sqlite3_value *v)
{
    auto d = dateOf(v);
    if (!d) resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    return d;
}

// Follows leap years: February 28th is the last day in 2023 but not in 2024.
bool isLastDay(const Date &d) { return d.day == d.calendarDate().daysInMonth(); }

// Moves a date by whole months and keeps its time of day. January 31st 2024 plus 1 is February
// 29th, and from there plus 1 is March 31st, since the last day of a month leads to the last day
// of another.
void addMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto d = dateArgument(ctx, argv[0]);
    if (!d) return;
    const auto n = operand(ctx, argv[1]);
    if (!n) return;
    // Cuts towards zero, so 1.9 counts as 1 and -1.9 as -1.
    const double months = std::trunc(n->d);
    // Refuses NaN as well, and keeps the conversion to int below in range.
    if (!(std::fabs(months) < 200000)) { resultDate(ctx, std::nullopt); return; }
    QDate result = d->calendarDate().addMonths(int(months)); // keeps the day, or the month's last
    // QDate alone would take April 30th to May 30th; this moves it on to May 31st.
    if (isLastDay(*d)) result = QDate(result.year(), result.month(), result.daysInMonth());
    resultDate(ctx, Date::at(result, d->hour, d->minute, d->second));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const auto d = dateArgument(ctx, argv[0]);
    if (!d) return;
    Date last = *d;
    // Only the day changes; the time of day stays.
    last.day = d->calendarDate().daysInMonth();
    resultDate(ctx, last);
}

// Whole months when the days of month are equal or both are the last; else
// the difference counts the rest in 31-day months, time of day included.
void monthsBetween(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto a = dateArgument(ctx, argv[0]);
    const auto b = a ? dateArgument(ctx, argv[1]) : std::nullopt;
    if (!a || !b) return;
    const int months = (a->year - b->year) * 12 + a->month - b->month;
    // The time of day plays no part in this case: February 29th 2024 against January 31st gives
    // exactly 1.
    if (a->day == b->day || (isLastDay(*a) && isLastDay(*b))) { sqlite3_result_int64(ctx, months); return; }
    // March 15th 00:00 against February 10th 12:00 of one year has months 1 and 5 days less 43200
    // seconds, 388800 in all; divided by 31 days of seconds that adds about 0.145. The rest is
    // negative when the first date lies earlier in its month.
    const double seconds = (a->day - b->day) * double(kDay) + (a->secondOfDay() - b->secondOfDay());
    sqlite3_result_double(ctx, months + seconds / (31.0 * kDay));
}

void nextDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto d = dateArgument(ctx, argv[0]);
    if (!d) return;
    const QString name = valueText(argv[1]).trimmed().toUpper();
    for (int k = 0; k < 7; ++k) {
        const QLatin1StringView full(kDayNames[k]);
        // A name may be cut short to three letters or more: MON and TUES match, MO does not.
        if (name.size() >= 3 && full.startsWith(name)) {
            // Both sides count Monday as 1 here. From a Friday to MONDAY it is (0 + 1 - 5 + 7) % 7
            // = 3 days; adding 7 keeps the remainder from going negative. The same weekday gives 0
            // and becomes a full week, as the result must lie after the date.
            const int ahead = (k + 1 - d->calendarDate().dayOfWeek() + 7) % 7;
            resultDate(ctx, Date::at(d->calendarDate().addDays(ahead == 0 ? 7 : ahead), d->hour, d->minute, d->second));
            return;
        }
    }
    resultError(ctx, QStringLiteral("ORA-01846: not a valid day of the week"));
}

const FunctionSpec kDateFunctions[] = {
    {"ora_add", 2, add, true},
    {"ora_add_exact", 2, exactly<add>, true},
    {"ora_extract", 2, extract, true},
    {"ora_cast_date", 2, castDate, true},
    {"ora_sub", 2, subtract, true},
    {"ora_sub_exact", 2, exactly<subtract>, true},
    {"ora_ts_add", 2, addTimestamp, true},
    {"ora_ts_sub", 2, subtractTimestamp, true},
    {"trunc", 1, trunc, true},
    {"trunc", 2, trunc, true},
    {"trunc_exact", 1, exactly<trunc>, true},
    {"trunc_exact", 2, exactly<trunc>, true},
    {"round", 1, round, true},
    {"round", 2, round, true},
    {"round_exact", 1, exactly<round>, true},
    {"round_exact", 2, exactly<round>, true},
    {"ora_round", 2, round, true},
    {"add_months", 2, addMonths, true},
    {"last_day", 1, lastDay, true},
    {"months_between", 2, monthsBetween, true},
    {"next_day", 2, nextDay, true},
};

}

FunctionList dateFunctions() { return kDateFunctions; }

}
