/*
 * Computes an age text from a birth date and registers it with the embedded driver as an SQL
 * function of one argument; a null or unusable date gives SQL null.
 */
#include "hostfunctions.h"

#include "platform/oradb/oradb.h"

#include <QVariant>

namespace HostSchema {

namespace {

QVariant birthDateToAge(const QVariantList &arguments)
{
    const QVariant &birth = arguments.at(0);
    if (birth.isNull()) return {};
    const QString age = ageText(birth.toString(), QDate::currentDate());
    return age.isEmpty() ? QVariant() : QVariant(age);
}

}

void registerDriver()
{
    OraDb::registerDriver();
    OraDb::registerFunction(QStringLiteral("SF_BQ_CSRQTONL"), 1, birthDateToAge);
}

QString ageText(const QString &birthDate, const QDate &today)
{
    const QDate birth = QDate::fromString(birthDate.trimmed().left(8), QStringLiteral("yyyyMMdd"));
    if (!birth.isValid() || birth > today) return {};
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    // The last month counts only once its day is reached: born 20240131, on 2024-03-01 the
    // difference is 2, less 1 because 1 < 31, giving 1月.
    if (today.day() < birth.day()) --months;
    if (months >= 12) return QString::number(months / 12) + QStringLiteral("岁");
    if (months >= 1) return QString::number(months) + QStringLiteral("月");
    return QString::number(birth.daysTo(today)) + QStringLiteral("天");
}

}
