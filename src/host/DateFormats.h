#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The one place through which the library parses and writes date and time
// texts. InitDateFormats sets the process-wide forms: dates "YYYY.MM.DD",
// times "HH:MM:SS" (24-hour), currency with two decimals.
void InitDateFormats();

QString DateToStr(const QDate &date);
QString TimeToStr(const QTime &time);
// Throw EConvertError with "'<text>' is not a valid date" / "... time".
QDate StrToDate(const QString &text);
QTime StrToTime(const QString &text);
int CurrencyDecimals();
