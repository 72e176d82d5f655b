#pragma once

#include <QDate>
#include <compare>
#include <optional>

namespace OraDb {

// An Oracle DATE: the calendar's digits and the time of day, in no time
// zone. Plain numbers, so reading, writing and arithmetic cost no QDateTime
// (and no look-up of the local zone) per value.
struct Date {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int nanosecond = 0; // a TIMESTAMP's fraction of the second; 0 for a DATE

    auto operator<=>(const Date &) const = default; // the fields' order is time's order

    static Date at(const QDate &date, int hour = 0, int minute = 0, int second = 0);
    QDate calendarDate() const { return QDate(year, month, day); }
    int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
    // Seconds since the start of the Julian day count, and back.
    qint64 seconds() const;
    static Date fromSeconds(qint64 seconds);
};

inline constexpr qint64 kDay = 86400; // seconds
// The days of the week in English, as Oracle names them, Monday first.
inline constexpr const char *kDayNames[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Dates travel through SQLite as text: yyyy-MM-dd HH:mm:ss, and for a
// fraction of a second .f to .fffffffff without trailing zeros, so that texts
// sort as times do and equal times are equal texts.
inline constexpr int kDateTextSize = 19;
inline constexpr int kTimestampTextSize = kDateTextSize + 10;

// The date a text in that form holds; nothing for any other text.
std::optional<Date> dateFromText(const char *text, qint64 size);
// The text form of a date of the years 1 to 9999; returns its size.
int writeDateText(const Date &date, char (&out)[kTimestampTextSize]);

}
