/*
 * Moves values between SQLite's function interface and the numbers, texts and dates that SQL
 * functions work on, keeping Oracle's rules. Arguments are read into optionals, where nothing
 * means the value does not convert. Results and errors go straight into the sqlite3_context, so a
 * caller that learns a check has failed must return without setting another result. Texts pass
 * through one UTF-8 writer, which turns the empty text into NULL.
 */
#include "platform/oradb/oravalues.h"

#include "platform/oradb/orafunctions.h"

#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace OraDb {

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return true;
    return false;
}

qint64 wholeOf(const Number &n)
{
    return n.integer ? n.i : qint64(std::trunc(n.d));
}

std::optional<qint64> integerArg(sqlite3_context *ctx, sqlite3_value *v)
{
    // NULL and blobs give no number either, so they too end in ORA-01722; a function that returns
    // NULL for NULL must test for it before calling this.
    const auto n = numberOf(v);
    if (!n) { resultError(ctx, kInvalidNumber); return std::nullopt; }
    return wholeOf(*n);
}

bool outOfRange(sqlite3_context *ctx, qint64 value, qint64 minimum)
{
    if (value >= minimum) return false;
    resultError(ctx, QStringLiteral("ORA-01428: argument '%1' is out of range").arg(value));
    return true;
}

bool argumentsIn(sqlite3_context *ctx, int argc, int lo, int hi)
{
    if (argc >= lo && argc <= hi) return true;
    resultError(ctx, QStringLiteral("ORA-00909: invalid number of arguments"));
    return false;
}

void resultUtf8(sqlite3_context *ctx, const char *utf8, qint64 size)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because resultText passes a buffer that
    // dies when it returns.
    if (size == 0) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, utf8, int(size), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    resultUtf8(ctx, utf8.constData(), utf8.size());
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), utf8.size());
}

std::optional<Number> numberOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Number{true, sqlite3_value_int64(v), double(sqlite3_value_int64(v))};
    case SQLITE_FLOAT: return Number{false, 0, sqlite3_value_double(v)};
    case SQLITE_TEXT: break;
    default: return std::nullopt;
    }
    const QString text = valueText(v).trimmed();
    if (!readsAsNumber(text)) return std::nullopt;
    bool ok = false;
    // Whole numbers are tried first to keep digits a double would lose; "1e3", "12.0" or a number
    // past 64 bits falls through to the double.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) return Number{true, whole, double(whole)};
    return Number{false, 0, text.toDouble()};
}

bool readsAsNumber(QStringView text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

void resultNumber(sqlite3_context *ctx, const Number &n)
{
    if (n.integer) sqlite3_result_int64(ctx, n.i);
    else sqlite3_result_double(ctx, n.d);
}

void resultDouble(sqlite3_context *ctx, double d)
{
    // The bound lies just under 2^63, so the cast cannot overflow; infinities and NaN fail the
    // test and stay doubles.
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) sqlite3_result_int64(ctx, qint64(d));
    else sqlite3_result_double(ctx, d);
}

std::optional<Date> dateOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return dateFromText(text, sqlite3_value_bytes(v));
}

void resultDate(sqlite3_context *ctx, const std::optional<Date> &date)
{
    if (!date || date->year < 1 || date->year > 9999) {
        resultError(ctx, QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        return;
    }
    char text[kTimestampTextSize];
    sqlite3_result_text(ctx, text, writeDateText(*date, text), SQLITE_TRANSIENT);
}

namespace {

// x scaled to places, read in its 15-digit decimal form, made whole by step, scaled back.
double wholeInDecimal(double x, int places, double (*step)(double))
{
    if (places > 300) return x; // beyond what a double holds
    // Here the scale could underflow to zero, and the division below would give NaN.
    if (places < -300) return 0;
    const double scale = std::pow(10.0, places);
    // For 1.005 to 2 places, the product 100.49999999999999 reads as 100.5 in 15 digits, rounds to
    // 101 and gives 1.01.
    return step(QString::number(x * scale, 'g', 15).toDouble()) / scale;
}

}

double roundDecimal(double x, int places)
{
    return wholeInDecimal(x, places, [](double v) { return std::round(v); });
}

double truncDecimal(double x, int places)
{
    return wholeInDecimal(x, places, [](double v) { return std::trunc(v); });
}

}
