/*
 * Converts dates between calendar fields, a count of seconds and the text form that SQLite holds.
 * The count has no fraction, so nanoseconds are lost on the way through it. Reading accepts just
 * the texts that writing can produce for the years 1 to 9999, which keeps equal times equal as
 * texts.
 */
#include "platform/oradb/oradate.h"

namespace OraDb {

Date Date::at(const QDate &date, int hour, int minute, int second)
{
    Date d;
    date.getDate(&d.year, &d.month, &d.day);
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    return d;
}

qint64 Date::seconds() const
{
    return calendarDate().toJulianDay() * kDay + secondOfDay();
}

Date Date::fromSeconds(qint64 seconds)
{
    // Rounds the day down below zero too, so that rest stays within 0 to 86399: -1 gives day -1
    // and rest 86399.
    const qint64 day = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
    const int rest = int(seconds - day * kDay);
    return at(QDate::fromJulianDay(day), rest / 3600, rest / 60 % 60, rest % 60);
}

std::optional<Date> dateFromText(const char *s, qint64 size)
{
    // A size of 20 would be a point with no digit after it.
    if (size < kDateTextSize || size > kTimestampTextSize || size == kDateTextSize + 1) return std::nullopt;
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < kDateTextSize; ++i)
        if (shape[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != shape[i]) return std::nullopt;
    auto num = [s](int at, int width) {
        int v = 0;
        for (int i = at; i < at + width; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    Date d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    if (!QDate::isValid(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    if (size > kDateTextSize) {
        // With a trailing zero the same time would have two texts.
        if (s[kDateTextSize] != '.' || s[size - 1] == '0') return std::nullopt;
        for (int i = kDateTextSize + 1; i < kTimestampTextSize; ++i) {
            // Digits left out count as zeros: .5 gives 500000000.
            const char digit = i < size ? s[i] : '0';
            if (digit < '0' || digit > '9') return std::nullopt;
            d.nanosecond = d.nanosecond * 10 + (digit - '0');
        }
    }
    return d;
}

int writeDateText(const Date &d, char (&out)[kTimestampTextSize])
{
    // Fills from the last digit back, so short values get leading zeros.
    auto put = [&out](int at, int width, int value) {
        for (int i = at + width - 1; i >= at; --i, value /= 10) out[i] = char('0' + value % 10);
    };
    put(0, 4, d.year);
    out[4] = '-';
    put(5, 2, d.month);
    out[7] = '-';
    put(8, 2, d.day);
    out[10] = ' ';
    put(11, 2, d.hour);
    out[13] = ':';
    put(14, 2, d.minute);
    out[16] = ':';
    put(17, 2, d.second);
    if (d.nanosecond == 0) return kDateTextSize;
    out[kDateTextSize] = '.';
    put(kDateTextSize + 1, 9, d.nanosecond);
    // Ends at the latest at the fraction's nonzero digit.
    int size = kTimestampTextSize;
    while (out[size - 1] == '0') --size;
    return size;
}

}
