// INTERVAL YEAR TO MONTH: its literals, TO_YMINTERVAL, and the months date arithmetic adds.
#include "platform/oradb/oraintervals.h"

#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace OraDb {

void resultMonths(sqlite3_context *ctx, qint64 months)
{
    const qint64 size = months < 0 ? -months : months;
    resultText(ctx, QStringLiteral("%1%2-%3")
                        .arg(QChar(months < 0 ? u'-' : u'+'))
                        .arg(size / 12, 2, 10, QChar(u'0'))
                        .arg(size % 12, 2, 10, QChar(u'0')));
}

std::optional<qint64> monthsOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^([-+])(\\d{2,9})-(\\d{2})$"));
    const auto m = form.match(valueText(v));
    if (!m.hasMatch()) return std::nullopt;
    const qint64 months = m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong();
    return m.captured(1) == u'-' ? -months : months;
}

void resultMonthsAfter(sqlite3_context *ctx, const Date &d, qint64 months)
{
    if (!(months > -120000 && months < 120000)) { resultDate(ctx, std::nullopt); return; }
    const qint64 count = d.year * 12LL + d.month - 1 + months;
    Date out = d;
    out.year = int(count / 12);
    out.month = int(count % 12) + 1;
    if (count >= 0 && !QDate::isValid(out.year, out.month, out.day)) {
        resultError(ctx, QStringLiteral("ORA-01839: date not valid for month specified"));
        return;
    }
    resultDate(ctx, count < 0 ? std::nullopt : std::optional<Date>(out));
}

namespace {

// ora_ym_interval(months): an INTERVAL YEAR TO MONTH literal.
void ymInterval(sqlite3_context *ctx, int, sqlite3_value **argv) { resultMonths(ctx, sqlite3_value_int64(argv[0])); }

// to_yminterval('y-m'): the interval of y years and m months.
void toYmInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    static const QRegularExpression form(QStringLiteral("^\\s*([-+]?)(\\d{1,9})-(\\d{1,2})\\s*$"));
    const auto m = form.match(valueText(argv[0]));
    if (!m.hasMatch() || m.captured(3).toInt() > 11) { resultError(ctx, QStringLiteral("ORA-01867: the interval is invalid")); return; }
    const qint64 months = m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong();
    resultMonths(ctx, m.captured(1) == u'-' ? -months : months);
}

const FunctionSpec kIntervalFunctions[] = {
    {"ora_ym_interval", 1, ymInterval, true},
    {"to_yminterval", 1, toYmInterval, true},
};

}

FunctionList intervalFunctions() { return kIntervalFunctions; }

}
