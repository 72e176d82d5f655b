#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace Report {

// The separators a number prints with.
struct NumberSeparators {
    QChar decimal = u'.';
    QChar thousands = u',';
};

// A number through a format string of the designer's language: "%2.2f",
// "%2.2n" (thousands grouped), "%g", "%d", "%m" (currency), "%e", "%x", "%s",
// with text around the one placeholder. None when the format is not one of
// these, or the value does not suit it (%d and %x take whole numbers only).
std::optional<QString> FormatWithPlaceholder(const QString &format, double value, const NumberSeparators &separators = {});
// True when the format holds one placeholder that FormatWithPlaceholder knows.
bool IsPlaceholderFormat(const QString &format);

// A number through a picture mask: "#,##0.00", "0.0", "0;(0);零", quoted text kept.
QString FormatWithMask(const QString &mask, double value, const NumberSeparators &separators = {});

// A moment through a date and time mask: yyyy yy m mm mmm mmmm d dd ddd dddd
// h hh n nn s ss z zzz am/pm, "quoted" and 'quoted' text; m after h is the minute.
QString FormatDateTimeMask(const QString &mask, const QDateTime &moment);

}
