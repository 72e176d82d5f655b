/*
 * Converts dates and times to text and back with one shared set of formats. The functions reach it
 * through settings(), so InitDateFormats changes writing and parsing together; until it runs,
 * dates are written with dashes instead of dots.
 */
#include "host/DateFormats.h"

#include "host/HisErrors.h"

namespace {

struct FormatSettings {
    QString dateFormat = QStringLiteral("yyyy-MM-dd");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    int currencyDecimals = 2;
};

FormatSettings &settings()
{
    static FormatSettings s;
    return s;
}

}

void InitDateFormats()
{
    FormatSettings &s = settings();
    s.dateFormat = QStringLiteral("yyyy.MM.dd");
    s.timeFormat = QStringLiteral("HH:mm:ss");
    s.currencyDecimals = 2;
}

QString DateToStr(const QDate &date)
{
    // An invalid date gives an empty text, which StrToDate rejects.
    return date.toString(settings().dateFormat);
}

QString TimeToStr(const QTime &time)
{
    return time.toString(settings().timeFormat);
}

QDate StrToDate(const QString &text)
{
    // Only white space at the ends is forgiven: after InitDateFormats "2024.03.05" converts, while
    // "2024-03-05" throws.
    const QDate d = QDate::fromString(text.trimmed(), settings().dateFormat);
    if (!d.isValid()) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

QTime StrToTime(const QString &text)
{
    const QTime t = QTime::fromString(text.trimmed(), settings().timeFormat);
    if (!t.isValid()) throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return t;
}

int CurrencyDecimals()
{
    return settings().currencyDecimals;
}
