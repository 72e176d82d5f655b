// Oracle's date arithmetic and date functions on the text form of dates.
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <cmath>
#include <sqlite3.h>

namespace OraDb {

namespace {

// None beyond the years a date can hold.
std::optional<Date> plusDays(const Date &d, double days)
{
    if (!(std::fabs(days) < 4e6)) return std::nullopt;
    return Date::fromSeconds(d.seconds() + std::llround(days * kDay));
}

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
    const auto x = decimalOf(*a), y = decimalOf(*b);
    if (!x || !y) { resultError(ctx, QStringLiteral("ORA-01426: numeric overflow")); return; }
    resultDecimal(ctx, subtracting ? difference(*x, *y) : sum(*x, *y));
}

const QLatin1StringView kDateExpected("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");

// ora_add(a, b): a + b, where one side may be a date and the other a number of days.
void add(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto da = dateOf(argv[0]);
    const auto db = dateOf(argv[1]);
    if (da && db) { resultError(ctx, QStringLiteral("ORA-00975: date + date not allowed")); return; }
    if (da || db) {
        const auto n = operand(ctx, argv[da ? 1 : 0]);
        if (n) resultDate(ctx, plusDays(da ? *da : *db, n->d));
        return;
    }
    numbers(ctx, argv, false);
}

// ora_sub(a, b): a - b; date - date is the days between them, with their fraction.
void subtract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto da = dateOf(argv[0]);
    const auto db = dateOf(argv[1]);
    if (da && db) { resultDouble(ctx, double(da->seconds() - db->seconds()) / kDay); return; }
    if (db) { resultError(ctx, kDateExpected); return; }
    if (da) {
        const auto n = operand(ctx, argv[1]);
        if (n) resultDate(ctx, plusDays(*da, -n->d));
        return;
    }
    numbers(ctx, argv, true);
}

// ora_extract(field, d): EXTRACT(field FROM d).
void extract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto d = dateOf(argv[1]);
    if (!d) { resultError(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source")); return; }
    const QString field = valueText(argv[0]);
    static const struct { const char *name; int Date::*part; } fields[] = {
        {"YEAR", &Date::year}, {"MONTH", &Date::month}, {"DAY", &Date::day},
        {"HOUR", &Date::hour}, {"MINUTE", &Date::minute}, {"SECOND", &Date::second},
    };
    for (const auto &f : fields) {
        if (field == QLatin1StringView(f.name)) { sqlite3_result_int(ctx, (*d).*f.part); return; }
    }
    resultError(ctx, QStringLiteral("ORA-00907: missing right parenthesis (EXTRACT of %1)").arg(field));
}

// numtodsinterval(n, unit): n days, hours, minutes or seconds, as the days date arithmetic takes.
void numToDsInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto n = operand(ctx, argv[0]);
    if (!n) return;
    const QString unit = valueText(argv[1]).trimmed().toUpper();
    static const struct { const char *name; int perDay; } units[] = {{"DAY", 1}, {"HOUR", 24}, {"MINUTE", 1440}, {"SECOND", 86400}};
    for (const auto &u : units) {
        if (unit != QLatin1StringView(u.name)) continue;
        const auto days = decimalOf(*n);
        if (days) resultDecimal(ctx, quotient(*days, {u.perDay, 0}));
        else resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
        return;
    }
    resultError(ctx, QStringLiteral("ORA-01760: illegal argument for function"));
}

enum class Unit { Year, Quarter, Month, Day, Hour, Minute, Unknown };

Unit unitOf(const QString &format)
{
    const QString f = format.trimmed().toUpper();
    static const struct { const char *name; Unit unit; } units[] = {
        {"SYYYY", Unit::Year}, {"YYYY", Unit::Year}, {"YEAR", Unit::Year}, {"SYEAR", Unit::Year}, {"YYY", Unit::Year},
        {"YY", Unit::Year}, {"Y", Unit::Year}, {"Q", Unit::Quarter}, {"MONTH", Unit::Month}, {"MON", Unit::Month},
        {"MM", Unit::Month}, {"RM", Unit::Month}, {"DD", Unit::Day}, {"DDD", Unit::Day}, {"J", Unit::Day},
        {"HH", Unit::Hour}, {"HH12", Unit::Hour}, {"HH24", Unit::Hour}, {"MI", Unit::Minute},
    };
    for (const auto &u : units)
        if (f == QLatin1StringView(u.name)) return u.unit;
    return Unit::Unknown;
}

Date startOf(const Date &d, Unit unit)
{
    switch (unit) {
    case Unit::Year: return {d.year, 1, 1};
    case Unit::Quarter: return {d.year, (d.month - 1) / 3 * 3 + 1, 1};
    case Unit::Month: return {d.year, d.month, 1};
    case Unit::Day: return {d.year, d.month, d.day};
    case Unit::Hour: return {d.year, d.month, d.day, d.hour};
    case Unit::Minute: return {d.year, d.month, d.day, d.hour, d.minute};
    case Unit::Unknown: break;
    }
    return {};
}

// The first day of the month some months after that of d.
Date monthsAfter(const Date &d, int months)
{
    const int count = d.year * 12 + d.month - 1 + months;
    return {count / 12, count % 12 + 1, 1};
}

Date secondsAfter(const Date &d, qint64 seconds) { return Date::fromSeconds(d.seconds() + seconds); }

// Rounding goes up from July 1st, the 16th day of a quarter's second month,
// the 16th of a month, noon, half past and 30 seconds.
Date roundedTo(const Date &d, Unit unit)
{
    const Date start = startOf(d, unit);
    Date next, half = start;
    switch (unit) {
    case Unit::Year: next = monthsAfter(start, 12); half.month = 7; break;
    case Unit::Quarter: next = monthsAfter(start, 3); half.month += 1; half.day = 16; break;
    case Unit::Month: next = monthsAfter(start, 1); half.day = 16; break;
    case Unit::Day: next = secondsAfter(start, kDay); half.hour = 12; break;
    case Unit::Hour: next = secondsAfter(start, 3600); half.minute = 30; break;
    case Unit::Minute: next = secondsAfter(start, 60); half.second = 30; break;
    case Unit::Unknown: return {};
    }
    return d >= half ? next : start;
}

// trunc and round: of a date to a unit, or of a number to places.
void dateOrNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool rounding)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) { sqlite3_result_null(ctx); return; }
    if (const auto date = dateOf(argv[0])) {
        const Unit unit = argc > 1 ? unitOf(valueText(argv[1])) : Unit::Day;
        if (unit == Unit::Unknown) { resultError(ctx, QStringLiteral("ORA-01899: bad precision specifier")); return; }
        resultDate(ctx, rounding ? roundedTo(*date, unit) : startOf(*date, unit));
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    const auto places = argc > 1 ? numberOf(argv[1]) : Number{};
    if (!places) { resultError(ctx, kInvalidNumber); return; }
    const int p = int(std::trunc(places->d));
    if (n->integer && p >= 0) { resultNumber(ctx, *n); return; }
    resultDouble(ctx, rounding ? roundDecimal(n->d, p) : truncDecimal(n->d, p));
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

bool isLastDay(const Date &d) { return d.day == d.calendarDate().daysInMonth(); }

void addMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto d = dateArgument(ctx, argv[0]);
    if (!d) return;
    const auto n = operand(ctx, argv[1]);
    if (!n) return;
    const double months = std::trunc(n->d);
    if (!(std::fabs(months) < 200000)) { resultDate(ctx, std::nullopt); return; }
    QDate result = d->calendarDate().addMonths(int(months)); // keeps the day, or the month's last
    if (isLastDay(*d)) result = QDate(result.year(), result.month(), result.daysInMonth());
    resultDate(ctx, Date::at(result, d->hour, d->minute, d->second));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const auto d = dateArgument(ctx, argv[0]);
    if (!d) return;
    Date last = *d;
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
    if (a->day == b->day || (isLastDay(*a) && isLastDay(*b))) { sqlite3_result_int64(ctx, months); return; }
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
        if (name.size() >= 3 && full.startsWith(name)) {
            const int ahead = (k + 1 - d->calendarDate().dayOfWeek() + 7) % 7;
            resultDate(ctx, Date::at(d->calendarDate().addDays(ahead == 0 ? 7 : ahead), d->hour, d->minute, d->second));
            return;
        }
    }
    resultError(ctx, QStringLiteral("ORA-01846: not a valid day of the week"));
}

const FunctionSpec kDateFunctions[] = {
    {"ora_add", 2, add, true},
    {"ora_extract", 2, extract, true},
    {"numtodsinterval", 2, numToDsInterval, true},
    {"ora_sub", 2, subtract, true},
    {"trunc", 1, trunc, true},
    {"trunc", 2, trunc, true},
    {"round", 1, round, true},
    {"round", 2, round, true},
    {"ora_round", 2, round, true},
    {"add_months", 2, addMonths, true},
    {"last_day", 1, lastDay, true},
    {"months_between", 2, monthsBetween, true},
    {"next_day", 2, nextDay, true},
};

}

FunctionList dateFunctions() { return kDateFunctions; }

}
