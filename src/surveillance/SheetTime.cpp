/*
 * Turns the workbook's fixed-width time texts into days or minutes by position. The text overload
 * of MinuteOf lets DayOf read the first ten characters, then judges the rest itself.
 */
#include "surveillance/SheetTime.h"

namespace {

// The digits at text[from, from + count); -1 when one is not a digit.
int digits(QStringView text, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Julian days make minutes run on across midnight: 23:50 and 00:10 the next day lie 20 apart.
SheetMinute minuteOf(const QDate &day, int hour, int minute)
{
    return day.toJulianDay() * kMinutesPerDay + hour * 60 + minute;
}

}

std::optional<QDate> DayOf(QStringView text)
{
    // Only the first ten characters count here; what follows is left to the caller.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const QDate day(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    if (!day.isValid()) return std::nullopt;
    return day;
}

std::optional<SheetMinute> MinuteOf(QStringView text)
{
    const std::optional<QDate> day = DayOf(text);
    if (!day) return std::nullopt;
    if (text.size() == 10) return minuteOf(*day, 0, 0);
    if (text.size() != 16 || text[10] != u' ' || text[13] != u':') return std::nullopt;
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2);
    // A non-digit arrives as -1 and is refused like hour 24.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return minuteOf(*day, hour, minute);
}

SheetMinute MinuteOf(const QDateTime &moment)
{
    return minuteOf(moment.date(), moment.time().hour(), moment.time().minute());
}

int AgeOn(const QDate &birth, const QDate &day)
{
    // Someone born on 29 February turns a year older on 1 March in common years.
    const bool beforeBirthday = day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day());
    return day.year() - birth.year() - (beforeBirthday ? 1 : 0);
}
