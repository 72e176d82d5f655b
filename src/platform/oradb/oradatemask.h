#pragma once

#include <QDateTime>
#include <QString>

namespace OraDb {

// Oracle DATE values travel through SQLite as this text form.
inline constexpr QLatin1StringView kDateForm("yyyy-MM-dd HH:mm:ss");

// Reads text under an Oracle format model (YYYY, YY, RR, RRRR, MM, MON,
// MONTH, DD, DY, DAY, J, HH24, HH12, HH, MI, SS, AM/PM, A.M./P.M., FM,
// punctuation, "quoted text"); names are English, as in Oracle's default language. Separators match leniently, as Oracle
// does without FX: '20230105' reads under 'YYYY.MM.DD'. On failure returns an
// invalid QDateTime and sets error to the Oracle message.
QDateTime parseOracleDate(const QString &text, const QString &mask, QString &error, const QDate &today);

// Writes a date under an Oracle format model; fails on an unknown element.
// Names take the case of their spelling (MON JAN, Mon Jan) and, unless FM,
// are padded to the longest name.
QString formatOracleDate(const QDateTime &value, const QString &mask, QString &error);

}
