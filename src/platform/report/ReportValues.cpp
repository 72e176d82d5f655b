/*
 * Turns a stored QVariant into a number, a moment or a truth, and gives none when the value does
 * not convert. Each function picks its path by the variant's exact type and reads text by rules of
 * its own. DateTimeOf and BooleanOf pass the types they do not handle themselves to NumberOf, so a
 * type added there widens them too.
 */
#include "platform/report/ReportValues.h"

#include <cmath>

namespace Report {

namespace {

// Day 0 of the designer's date values; a bare time of day falls on it.
const QDate kDayZero(1899, 12, 30);

}

std::optional<double> NumberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<QDateTime> DateTimeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QTime: return QDateTime(kDayZero, value.toTime());
    case QMetaType::QString: break;
    default: {
        // A day count as the designer's own date values are, within the years a calendar holds.
        const auto days = NumberOf(value);
        // The limits are 0001-01-01 and 9999-12-31, counted from day zero.
        if (!days || *days < -693593 || *days > 2958465) return std::nullopt;
        const double whole = std::floor(*days);
        // 45672.25 splits into 45672 days, which is 2025-01-15, and 0.25 * 86400000 = 21600000 ms,
        // which is 06:00.
        return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(qint64(std::round((*days - whole) * 86400000)));
    }
    }
    // Only text gets here, and it is not taken as a day count: "45672" fits no form and gives
    // none, while "20260115" reads as a date.
    const QString text = value.toString().trimmed();
    static const char *const forms[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "yyyyMMdd",
                                        "yyyy.MM.dd", "yyyy/M/d", "yyyy/M/d H:mm:ss", "yyyy.MM.dd HH:mm:ss"};
    for (const char *form : forms) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1StringView(form));
        if (dt.isValid()) return dt;
    }
    for (const char *form : {"HH:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1StringView(form));
        if (t.isValid()) return QDateTime(kDayZero, t);
    }
    return std::nullopt;
}

std::optional<bool> BooleanOf(const QVariant &value)
{
    if (value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) {
        const auto n = NumberOf(value);
        if (n) return *n != 0;
        return std::nullopt;
    }
    const QString v = value.toString().trimmed();
    // "N" and "Y" count as capitals only; "n" falls through to the number test and gives none.
    if (v.isEmpty() || v.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0 || v == QLatin1StringView("N")) return false;
    if (v.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0 || v == QLatin1StringView("Y") || v == QStringLiteral("√")) return true;
    bool numeric = false;
    // A decimal comma is accepted here, unlike in NumberOf: "0,0" is false and "0,5" is true.
    const double d = QString(v).replace(u',', u'.').toDouble(&numeric);
    if (numeric) return d != 0;
    return std::nullopt;
}

}
