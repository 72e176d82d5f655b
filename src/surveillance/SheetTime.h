#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <optional>

// Times as the workbook writes them, "yyyy-mm-dd hh24:mi", and birth dates,
// "YYYY-MM-DD" (midnight), as minutes on one wall-clock scale: comparing two
// needs no time zone, and a year of cases parses in no time.
using SheetMinute = qint64;

// Nothing for an empty text or one that is not such a time of an existing day.
std::optional<SheetMinute> MinuteOf(QStringView text);
std::optional<QDate> DayOf(QStringView text);
SheetMinute MinuteOf(const QDateTime &moment);

inline constexpr SheetMinute kMinutesPerDay = 24 * 60;

// Whole years from birth to day.
int AgeOn(const QDate &birth, const QDate &day);
