#pragma once

#include <QDateTime>
#include <QVariant>
#include <optional>

namespace Report {

// How a report reads a stored value as a number, a moment or a truth:
// none when the value does not convert, so that it can print as stored.
std::optional<double> NumberOf(const QVariant &value);
// Dates as hosts store them: "2026-01-15 08:30:00", "2026-01-15", "20260115",
// "2026.01.15", "08:30:00", or a day count from 1899-12-30.
std::optional<QDateTime> DateTimeOf(const QVariant &value);
// True, non-zero, "True", "Y", "√", "1" are true; False, zero, "False", "N", "0" and blank false.
std::optional<bool> BooleanOf(const QVariant &value);

}
