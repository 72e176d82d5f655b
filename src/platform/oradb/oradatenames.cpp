/*
 * Turns spelled names of date languages and territories into enum values, and those values into
 * the name tables and format masks used to read and write dates. Text becomes a DateLanguage in
 * dateLanguageNamed, or in dateLanguageParameter when it sits inside an NLS parameter string, and
 * dateNames then gives the table for it. Territories go the same way, from territoryNamed to the
 * first weekday and the DS and DL masks. The name tables are built once and afterwards just read.
 */
#include "platform/oradb/oradatenames.h"

#include <QRegularExpression>

namespace OraDb {

std::optional<DateLanguage> dateLanguageNamed(QString name)
{
    // Inner runs of blanks shrink to one space, so ' simplified   chinese ' matches too.
    name = name.simplified().toUpper();
    if (name == QLatin1StringView("AMERICAN") || name == QLatin1StringView("ENGLISH")) return DateLanguage::American;
    if (name == QLatin1StringView("SIMPLIFIED CHINESE")) return DateLanguage::SimplifiedChinese;
    return std::nullopt;
}

std::optional<DateLanguage> dateLanguageParameter(const QString &parameter, QString &error)
{
    // The back-reference makes the closing quote equal the opening one, or absent if none opened.
    // An empty value still has the right form but names no language, so it ends in ORA-12705, not
    // ORA-12702.
    static const QRegularExpression form(QStringLiteral("^\\s*NLS_DATE_LANGUAGE\\s*=\\s*(['\"]?)([^'\"]*)\\1\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(parameter);
    if (!m.hasMatch()) { error = QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"); return std::nullopt; }
    const auto language = dateLanguageNamed(m.captured(2));
    if (!language) error = QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified");
    return language;
}

const DateNames &dateNames(DateLanguage language)
{
    static const DateNames american{
        {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"},
        {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
        {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"},
        {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"},
        QStringLiteral("AM"), QStringLiteral("PM"), QStringLiteral("A.M."), QStringLiteral("P.M."), true};
    // Day abbreviations and dotted markers repeat the plain forms, so that callers find every
    // field filled in both languages.
    static const DateNames chinese{
        {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"), QStringLiteral("十月"),
         QStringLiteral("十一月"), QStringLiteral("十二月")},
        {QStringLiteral("1月"), QStringLiteral("2月"), QStringLiteral("3月"), QStringLiteral("4月"), QStringLiteral("5月"), QStringLiteral("6月"), QStringLiteral("7月"), QStringLiteral("8月"), QStringLiteral("9月"), QStringLiteral("10月"), QStringLiteral("11月"), QStringLiteral("12月")},
        {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")},
        {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")},
        QStringLiteral("上午"), QStringLiteral("下午"), QStringLiteral("上午"), QStringLiteral("下午"), false};
    return language == DateLanguage::SimplifiedChinese ? chinese : american;
}

// Compares exactly, unlike dateLanguageNamed: 'america' gives nothing.
std::optional<Territory> territoryNamed(const QString &name)
{
    if (name == QLatin1StringView("AMERICA")) return Territory::America;
    if (name == QLatin1StringView("CHINA")) return Territory::China;
    return std::nullopt;
}

int firstDayOfWeek(Territory territory) { return territory == Territory::China ? 1 : 7; }

const char *shortDateMask(Territory territory) { return territory == Territory::China ? "YYYY-MM-DD" : "MM/DD/RRRR"; }

const char *longDateMask(Territory territory)
{
    // The quoted characters are literal text.
    return territory == Territory::China ? "fmYYYY\"年\"MM\"月\"DD\"日\" DAYfm" : "fmDay, Month dd, yyyyfm";
}

}
