/*
 * Translates between a pair of pickers and the date and time texts of a row. Both ways of showing
 * end in one helper that sets the two pickers together.
 */
#include "registration/RecordMoment.h"

#include "host/Clock.h"
#include "host/DateFormats.h"
#include "host/hisprivate.h"

#include <QDateEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

void show(QDateEdit *date, QTimeEdit *time, const QDateTime &moment)
{
    const QSignalBlocker blockDate(date), blockTime(time);
    date->setDate(moment.date());
    time->setTime(moment.time());
}

}

void ShowNow(QDateEdit *date, QTimeEdit *time)
{
    show(date, time, Now());
}

void ShowStoredMoment(QDateEdit *date, QTimeEdit *time, const QString &storedDate, const QString &storedTime)
{
    if (storedDate.isEmpty()) return ShowNow(date, time);
    try {
        // Both texts are converted before show() is entered, so a bad time cannot leave the stored
        // date beside an old time.
        show(date, time, QDateTime(StrToDate(FormatServerDate(QStringLiteral("YYYY.MM.DD"), storedDate)), StrToTime(storedTime)));
    } catch (const std::exception &) {
        ShowNow(date, time); // a stored text that does not convert is shown as now and kept as stored
    }
}

QString StoredDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString StoredMinute(const QTime &time)
{
    // Seconds are dropped, not rounded: 14:07:52 is stored as "14:07:00".
    return time.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00");
}
