#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace OraDb {

// The languages a session or a call names dates in (NLS_DATE_LANGUAGE).
enum class DateLanguage { American, SimplifiedChinese };

// NLS_TERRITORY: the first day of the week and the short and long dates (DS, DL).
enum class Territory { America, China };
std::optional<Territory> territoryNamed(const QString &name);
// The territory's first day of the week, as QDate counts days: AMERICA's Sunday (7), CHINA's Monday (1).
int firstDayOfWeek(Territory territory);
// DS and DL as the territory writes them; FM written after them again, so that DL's does not reach past it.
const char *shortDateMask(Territory territory);
const char *longDateMask(Territory territory);

// The language of an NLS_DATE_LANGUAGE value: AMERICAN, ENGLISH or SIMPLIFIED CHINESE, any case.
std::optional<DateLanguage> dateLanguageNamed(QString name);

// The language of a function's third argument, 'NLS_DATE_LANGUAGE = language'
// (the language perhaps quoted); nothing, and error set, for anything else.
std::optional<DateLanguage> dateLanguageParameter(const QString &parameter, QString &error);

// The names of months, days of the week (Monday first) and halves of the day
// in a language. Names with letter case are in capitals.
struct DateNames {
    QStringList months, monthAbbreviations, days, dayAbbreviations;
    QString am, pm, amDotted, pmDotted;
    bool lettered = true; // written in letters that have a case
};
const DateNames &dateNames(DateLanguage language);

}
