#pragma once

#include <QString>
#include <optional>

namespace OraDb {

// Writes a number under an Oracle number format model: 9, 0, the point (. or
// D), group separators (, or G), FM, a leading or trailing S, a trailing MI,
// PR, a leading $ or L, and EEEE for scientific notation (9.9EEEE). An
// overflowing value gives a row of '#'. On an unknown element returns
// nothing and sets error.
std::optional<QString> formatOracleNumber(double value, const QString &format, QString &error);

// Reads text under such a format; nothing, and error set, when it does not fit.
std::optional<double> parseOracleNumber(const QString &text, const QString &format, QString &error);

// Oracle's text of a number without a format: ".5", "-.5", "12", "1.25".
QString oracleNumberText(double value);

}
