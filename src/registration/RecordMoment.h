#pragma once

#include <QString>

class QDate;
class QDateEdit;
class QTime;
class QTimeEdit;

// The date and time pickers of a food or specimen row and the texts they store.
// Pickers are set by program without raising their change handlers.

// A stored YYYYMMDD date and hh:nn:ss time; today and the current time when
// the date is empty or either text does not convert (the row keeps its texts).
void ShowStoredMoment(QDateEdit *date, QTimeEdit *time, const QString &storedDate, const QString &storedTime);
void ShowNow(QDateEdit *date, QTimeEdit *time);

QString StoredDate(const QDate &date);           // YYYYMMDD
QString StoredMinute(const QTime &time);         // HH:NN:00
