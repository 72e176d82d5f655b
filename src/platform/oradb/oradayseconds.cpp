// INTERVAL DAY TO SECOND: its text, and the dates and spans date arithmetic makes of it.
#include "platform/oradb/oradayseconds.h"

#include "platform/oradb/oradecimal.h"
#include "platform/oradb/oravalues.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace OraDb {

namespace {

// Indexed by exponent. kWidestInterval less the number of fraction digits gives the nanoseconds in
// the last digit kept (3 digits: 10^6), so that number must lie between 0 and kWidestInterval.
constexpr qint64 kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Half away from zero, to a multiple of unit.
__int128 rounded(__int128 value, qint64 unit)
{
    // Rounding works on the magnitude so that both signs behave alike: with unit 1000000, -1500000
    // becomes -2000000. A unit of 1 changes nothing.
    const __int128 size = value < 0 ? -value : value;
    const __int128 whole = (size + unit / 2) / unit * unit;
    return value < 0 ? -whole : whole;
}

int digitsOf(qint64 n)
{
    int digits = 1;
    while (n >= 10 && digits < 19) n /= 10, ++digits;
    return digits;
}

}

std::optional<QByteArray> daySecondsText(DaySeconds interval)
{
    // Rounding comes before the split into fields so that a carry reaches all of them:
    // 23:59:59.9996 at three digits becomes +01 00:00:00.000. The sign is taken afterwards, so a
    // negative span that rounds to zero is written with '+'.
    const __int128 ns = rounded(interval.nanoseconds, kPowers[kWidestInterval - interval.fractionDigits]);
    const __int128 size = ns < 0 ? -ns : ns;
    const qint64 seconds = qint64(size / kSecond);
    const qint64 days = seconds / kDay;
    // Days that outgrow the interval's own precision widen the field; the text is refused only
    // past kWidestInterval digits.
    const int dayDigits = std::max(interval.dayDigits, digitsOf(days));
    if (dayDigits > kWidestInterval) return std::nullopt;
    const int rest = int(seconds % kDay);
    auto two = [](int v) { return QByteArray::number(v).rightJustified(2, '0'); };
    QByteArray text = QByteArray(1, ns < 0 ? '-' : '+') + QByteArray::number(days).rightJustified(dayDigits, '0') + ' '
        + two(rest / 3600) + ':' + two(rest / 60 % 60) + ':' + two(rest % 60);
    // Padding to full width first keeps leading zeros: 5000000 ns gives 005000000, cut to 005. The
    // digits cut off are zeros already, thanks to the rounding above.
    if (interval.fractionDigits > 0)
        text += '.' + QByteArray::number(qint64(size % kSecond)).rightJustified(kWidestInterval, '0').left(interval.fractionDigits);
    return text;
}

// Strict inverse of daySecondsText that also keeps the widths found: '+01 02:03:04.5' gives
// 93784.5 seconds, two day digits and one fraction digit.
std::optional<DaySeconds> daySecondsFromText(const char *s, qint64 size)
{
    // +d… hh:mi:ss[.f…]: at least "+0 00:00:00", at most nine digits of days and of the fraction.
    if (size < 11 || size > 29 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    qint64 at = 1, days = 0;
    while (at < size && s[at] >= '0' && s[at] <= '9') days = days * 10 + (s[at++] - '0');
    const int dayDigits = int(at - 1);
    // The nine bytes required here cover ' hh:mi:ss', so the fixed offsets read below stay inside
    // the text.
    if (dayDigits < 1 || dayDigits > kWidestInterval || size - at < 9 || s[at] != ' ') return std::nullopt;
    auto two = [&](qint64 i, int limit) -> int {
        if (s[i] < '0' || s[i] > '9' || s[i + 1] < '0' || s[i + 1] > '9') return -1;
        const int v = (s[i] - '0') * 10 + (s[i + 1] - '0');
        return v < limit ? v : -1;
    };
    const int hours = two(at + 1, 24), minutes = two(at + 4, 60), seconds = two(at + 7, 60);
    if (hours < 0 || minutes < 0 || seconds < 0 || s[at + 3] != ':' || s[at + 6] != ':') return std::nullopt;
    at += 9;
    qint64 fraction = 0;
    int fractionDigits = 0;
    if (at < size) {
        if (s[at] != '.') return std::nullopt;
        while (++at < size) {
            if (s[at] < '0' || s[at] > '9' || fractionDigits == kWidestInterval) return std::nullopt;
            fraction = fraction * 10 + (s[at] - '0');
            ++fractionDigits;
        }
        // A point with no digits after it is refused.
        if (fractionDigits == 0) return std::nullopt;
    }
    const __int128 ns = (__int128(days) * kDay + hours * 3600 + minutes * 60 + seconds) * kSecond
        + fraction * kPowers[kWidestInterval - fractionDigits];
    return DaySeconds{s[0] == '-' ? -ns : ns, dayDigits, fractionDigits};
}

std::optional<DaySeconds> daySecondsOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    // The text is fetched before its size, since sqlite3_value_text may convert the value and the
    // byte count must be that of the UTF-8 form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int size = sqlite3_value_bytes(v);
    if (size == 0 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    return daySecondsFromText(text, size);
}

void resultDaySeconds(sqlite3_context *ctx, const DaySeconds &interval)
{
    const auto text = daySecondsText(interval);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with the local text on return.
    if (!text) resultError(ctx, QStringLiteral("ORA-01873: the leading precision of the interval is too small"));
    else sqlite3_result_text(ctx, text->constData(), int(text->size()), SQLITE_TRANSIENT);
}

std::optional<__int128> wholeNanoseconds(const Decimal &nanoseconds)
{
    Decimal whole = atPlaces(nanoseconds, 0, Rounding::HalfAwayFromZero);
    const DecimalInt bound = DecimalInt(1000000000000000LL) * DecimalInt(1000000000000000LL); // past any interval's 10^23
    // A positive exponent is worked off into the coefficient: 15 with exponent 2 becomes 1500 with
    // exponent 0. Stopping at the bound keeps a huge exponent from growing the number without end,
    // and 10^30 still fits the __int128 cast.
    for (; whole.exponent > 0 && abs(whole.coefficient) < bound; --whole.exponent) whole.coefficient *= 10;
    if (whole.exponent > 0 || abs(whole.coefficient) >= bound) return std::nullopt;
    return static_cast<__int128>(whole.coefficient);
}

// False means neither operand is an interval and ctx is untouched, so the caller must still
// produce a result. True means a result or an error has been set.
bool scaledInterval(sqlite3_context *ctx, sqlite3_value **argv, bool dividing)
{
    const auto a = daySecondsOf(argv[0]);
    const auto b = daySecondsOf(argv[1]);
    if (!a && !b) return false;
    const DaySeconds &interval = a ? *a : *b;
    sqlite3_value *factor = argv[a ? 1 : 0];
    // The factor stays empty when both operands are intervals, or when the other one is a date or
    // no number.
    const auto n = !(a && b) && !dateOf(factor) ? numberOf(factor) : std::nullopt;
    const auto d = n ? decimalOf(factor, *n) : std::nullopt;
    // A number that has no Decimal form is reported as overflow; a wrong operand, or a number
    // divided by an interval, gets kIntervalArithmetic.
    if (!d || (dividing && !a)) { resultError(ctx, n && !d ? QStringLiteral("ORA-01426: numeric overflow") : QString(kIntervalArithmetic)); return true; }
    if (dividing && d->coefficient == 0) { resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero")); return true; }
    const Decimal span{DecimalInt(interval.nanoseconds), 0};
    const auto scaled = wholeNanoseconds(dividing ? quotient(span, *d) : product(span, *d));
    if (!scaled) { resultError(ctx, QStringLiteral("ORA-01873: the leading precision of the interval is too small")); return true; }
    // The result keeps the interval's own precision and is rounded to it on writing: '+00
    // 00:00:01' divided by 2 is half a second and comes out as '+00 00:00:01' again.
    resultDaySeconds(ctx, {*scaled, interval.dayDigits, interval.fractionDigits});
    return true;
}

std::optional<Date> dateAfter(const Date &d, __int128 nanoseconds, bool timestamp)
{
    const __int128 at = (__int128(d.seconds()) * kSecond + d.nanosecond) + nanoseconds;
    // Division rounds down, not toward zero; otherwise one nanosecond before zero would count as
    // second 0 and pass the range check with a negative remainder.
    const __int128 floorSeconds = at >= 0 ? at / kSecond : (at - kSecond + 1) / kSecond;
    if (floorSeconds > __int128(4e12) || floorSeconds < 0) return std::nullopt;
    Date out = Date::fromSeconds(qint64(floorSeconds));
    // Without timestamp the fraction is dropped, not rounded: adding 1.9 seconds to a whole second
    // moves it by 1.
    out.nanosecond = timestamp ? int(at - floorSeconds * kSecond) : 0;
    return out;
}

DaySeconds between(const Date &a, const Date &b)
{
    // The nanosecond difference may be negative and then borrows from the seconds: 5.2 s less 3.9
    // s is 2 s - 700000000 ns, or 1.3 s.
    const __int128 ns = (__int128(a.seconds() - b.seconds())) * kSecond + (a.nanosecond - b.nanosecond);
    return {ns, kWidestInterval, kWidestInterval};
}


namespace {

// Indexed by int(IntervalField), from day to second, as is the ranges table in readDaySeconds.
constexpr qint64 kFieldSeconds[] = {kDay, 3600, 60, 1};

// The nanoseconds of a fraction's digits, past the ninth cut off.
qint64 fractionNanoseconds(const QString &digits)
{
    // Zeros are added on the right because the digits are a fraction: '5' is 500000000, and an
    // absent fraction is 0.
    return (digits.left(kWidestInterval) + QString(kWidestInterval - std::min(digits.size(), qsizetype(kWidestInterval)), u'0')).toLongLong();
}

}

std::optional<DaySeconds> readDaySeconds(const QString &value, IntervalField leading, IntervalField trailing,
                                         int leadingPrecision, int fractionDigits, QString &error)
{
    const int first = int(leading), last = int(trailing);
    QString pattern = QStringLiteral("^\\s*([-+]?)(\\d+)");
    // Field 1, the hour, follows blanks, as it comes after the days; later fields follow a colon.
    // Group 1 is the sign, group 2 the leading field, and the rest follow in order.
    for (int f = first + 1; f <= last; ++f) pattern += f == 1 ? QStringLiteral("\\s+(\\d+)") : QStringLiteral(":(\\d+)");
    if (trailing == IntervalField::Second) pattern += QStringLiteral("(?:\\.(\\d+))?");
    pattern += QStringLiteral("\\s*$");
    const auto m = QRegularExpression(pattern).match(value);
    // The field order needs its own check: with the trailing field before the leading one the loop
    // adds nothing, and a lone number would match.
    if (!m.hasMatch() || first > last) { error = QStringLiteral("ORA-01867: the interval is invalid"); return std::nullopt; }
    // Digits are counted as written, so '007' needs a leading precision of 3.
    if (m.capturedLength(2) > leadingPrecision) {
        error = QStringLiteral("ORA-01873: the leading precision of the interval is too small");
        return std::nullopt;
    }
    static const struct { int limit; const char *error; } ranges[] = {
        {0, nullptr}, {23, "ORA-01850: hour must be between 0 and 23"},
        {59, "ORA-01851: minutes must be between 0 and 59"}, {59, "ORA-01852: seconds must be between 0 and 59"},
    };
    __int128 ns = 0;
    for (int f = first; f <= last; ++f) {
        const qint64 v = m.captured(2 + f - first).toLongLong();
        // The leading field is bound by its precision alone: 100 hours are accepted at precision 3
        // and make 4 days 4 hours.
        if (f > first && v > ranges[f].limit) { error = QLatin1StringView(ranges[f].error); return std::nullopt; }
        ns += __int128(v) * kFieldSeconds[f] * kSecond;
    }
    if (trailing == IntervalField::Second) ns += fractionNanoseconds(m.captured(3 + last - first));
    return DaySeconds{m.captured(1) == u'-' ? -ns : ns, leading == IntervalField::Day ? leadingPrecision : 2, fractionDigits};
}

std::optional<DaySeconds> readIsoDuration(const QString &value)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(-?)P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)(?:\\.(\\d+))?S)?)?\\s*$"));
    const auto m = form.match(value);
    // With every part optional, the pattern also takes a bare 'P' or a dangling 'T' as in 'P1DT';
    // both are refused here.
    if (!m.hasMatch() || value.trimmed().endsWith(u'T') || value.trimmed().endsWith(u'P')) return std::nullopt;
    __int128 ns = fractionNanoseconds(m.captured(6));
    // Absent parts capture nothing and count as 0. Parts have no upper limits, so 'PT90M' is an
    // hour and a half.
    for (int f = 0; f < 4; ++f) ns += __int128(m.captured(2 + f).toLongLong()) * kFieldSeconds[f] * kSecond;
    return DaySeconds{m.captured(1).isEmpty() ? ns : -ns, kWidestInterval, kWidestInterval};
}

}
