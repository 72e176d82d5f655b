#include "platform/oradb/orafunctions.h"

#include "platform/oradb/oradatemask.h"
#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/oraintervals.h"
#include "platform/oradb/oranumberformat.h"
#include "platform/oradb/orasequences.h"
#include "platform/oradb/orasubquery.h"
#include "platform/oradb/oravalues.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace OraDb {

namespace {

void nvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

void trim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    // Blanks are single bytes in UTF-8: a text is trimmed as stored, with no
    // conversion; anything else as it prints.
    QByteArray printed;
    const char *b = nullptr, *e = nullptr;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        b = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        e = b + sqlite3_value_bytes(argv[0]);
    } else {
        printed = valueText(argv[0]).toUtf8();
        b = printed.constData();
        e = b + printed.size();
    }
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    resultUtf8(ctx, b, e - b);
}

// Texts are joined as their bytes: a statement joins dates and times in every row.
void concat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QVarLengthArray<char, 256> out;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: break;
        case SQLITE_TEXT: out.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i])); break;
        default: {
            const QByteArray text = valueText(argv[i]).toUtf8();
            out.append(text.constData(), text.size());
        }
        }
    }
    resultUtf8(ctx, out.constData(), out.size());
}

void toNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) { sqlite3_result_null(ctx); return; }
    if (argc > 1) {
        QString error;
        const auto value = parseOracleNumber(valueText(argv[0]), valueText(argv[1]), error);
        if (value) resultDouble(ctx, *value);
        else resultError(ctx, error);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (n) resultNumber(ctx, *n);
    else resultError(ctx, kInvalidNumber);
}

// ora_mul(a, b): a * b, exact.
void multiply(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    qint64 whole = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER
        && !__builtin_mul_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &whole)) {
        sqlite3_result_int64(ctx, whole);
        return;
    }
    if (scaledInterval(ctx, argv, false)) return;
    const auto a = decimalArgument(ctx, argv[0]);
    const auto b = a ? decimalArgument(ctx, argv[1]) : std::nullopt;
    if (b) resultDecimal(ctx, product(*a, *b));
}

// ora_div(a, b): a / b, exact to 38 digits, so 7/2 is 3.5; a zero divisor is refused as on Oracle.
void divide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    if (scaledInterval(ctx, argv, true)) return;
    const auto a = decimalArgument(ctx, argv[0]);
    const auto b = a ? decimalArgument(ctx, argv[1]) : std::nullopt;
    if (!b) return;
    if (b->coefficient == 0) resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    else resultDecimal(ctx, quotient(*a, *b));
}

// Oracle's MOD keeps the sign of m and gives m itself for a divisor of 0.
void mod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto m = numberOf(argv[0]);
    const auto n = numberOf(argv[1]);
    if (!m || !n) { resultError(ctx, kInvalidNumber); return; }
    if (n->d == 0) { resultNumber(ctx, *m); return; }
    if (m->integer && n->integer) { sqlite3_result_int64(ctx, n->i == -1 ? 0 : m->i % n->i); return; }
    const auto a = decimalOf(argv[0], *m), b = decimalOf(argv[1], *n);
    if (a && b) resultDecimal(ctx, remainderOf(*a, *b));
    else resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
}

// The number (from 1) of the first of count search values, one in every
// step from searches, that equals expr: 0 for none, -1 when expr or a search
// value is not the number it is compared as. As on Oracle, expr and the
// search values are compared as the type of the first search value, and
// NULL (also a missing expr) matches NULL.
int decodeMatch(sqlite3_value *expr, sqlite3_value **searches, int count, int step)
{
    const bool numeric = sqlite3_value_type(searches[0]) == SQLITE_INTEGER || sqlite3_value_type(searches[0]) == SQLITE_FLOAT;
    const bool exprNull = !expr || isNull(expr);
    std::optional<Number> number;
    QString text;
    if (!exprNull) {
        if (numeric && !(number = numberOf(expr))) return -1;
        if (!numeric) text = valueText(expr);
    }
    for (int k = 0; k < count; ++k) {
        sqlite3_value *search = searches[k * step];
        bool equal = false;
        if (exprNull || isNull(search)) {
            equal = exprNull && isNull(search);
        } else if (numeric) {
            const auto n = numberOf(search);
            if (!n) return -1;
            equal = number->integer && n->integer ? number->i == n->i : number->d == n->d;
        } else {
            equal = valueText(search) == text;
        }
        if (equal) return k + 1;
    }
    return 0;
}

// ora_decode(expr, s1, s2, ...): the number of the search value of decode(expr, s1, r1, s2, r2, ...) that matches.
void decodeSearch(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, argc)) return;
    const int match = decodeMatch(argv[0], argv + 1, argc - 1, 1);
    if (match < 0) resultError(ctx, kInvalidNumber);
    else sqlite3_result_int(ctx, match);
}

// ora_decode_nested(expr, n1, s, r, ..., [default], n2, ...): the value of
// decodes nested in each other's first argument, innermost first, each
// given by the number of its arguments after the first. One flat call keeps
// SQLite's parser from nesting once per level, and expr is evaluated once.
void decodeNested(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_value *value = argc > 0 ? argv[0] : nullptr; // nullptr: NULL
    for (int at = 1; at < argc;) {
        const int args = sqlite3_value_int(argv[at]);
        if (args < 2 || at + args >= argc) { resultError(ctx, QStringLiteral("ora_decode_nested: bad argument counts")); return; }
        sqlite3_value **level = argv + at + 1;
        const int match = decodeMatch(value, level, args / 2, 2);
        if (match < 0) { resultError(ctx, kInvalidNumber); return; }
        value = match > 0 ? level[2 * match - 1] : args % 2 ? level[args - 1] : nullptr;
        at += args + 1;
    }
    if (value) sqlite3_result_value(ctx, value);
    else sqlite3_result_null(ctx);
}

// The mask of to_date or to_char and the date a statement takes as today:
// kept with the statement while the mask is a constant, so its values do
// not take the mask apart or ask the clock one by one.
struct StatementMask {
    DateMask mask;
    QDate today;
};

// Calls use with the statement's mask, from argument 1, taken apart on its first use.
template <typename Use>
void withStatementMask(sqlite3_context *ctx, sqlite3_value *mask, Use use)
{
    const Territory territory = territoryOf(ctx);
    auto *kept = static_cast<StatementMask *>(sqlite3_get_auxdata(ctx, 1));
    if (kept && kept->mask.territory() == territory) { use(*kept); return; }
    auto *m = new StatementMask{DateMask(valueText(mask), territory), {}};
    use(*m);
    // Handed over after its use: the statement may drop it at once.
    sqlite3_set_auxdata(ctx, 1, m, [](void *p) { delete static_cast<StatementMask *>(p); });
}

// The date language of a call: its NLS parameter at index at, else the session's.
std::optional<DateLanguage> languageOf(sqlite3_context *ctx, int argc, sqlite3_value **argv, int at)
{
    if (argc <= at) return dateLanguageOf(ctx);
    QString error;
    const auto language = dateLanguageParameter(valueText(argv[at]), error);
    if (!language) resultError(ctx, error);
    return language;
}

// to_date and to_timestamp: text under the mask, in the call's or the session's language.
void readDate(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool timestamp)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const auto language = languageOf(ctx, argc, argv, 2);
    if (!language) return;
    auto read = [&](const DateMask &mask, QDate &today) {
        if (!timestamp && mask.hasFraction()) { resultError(ctx, QStringLiteral("ORA-01821: date format not recognized")); return; }
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            if (const auto date = mask.readFixed(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]))) {
                resultDate(ctx, date);
                return;
            }
        }
        QString error;
        const auto date = mask.read(valueText(argv[0]), *language, error, today);
        if (date) resultDate(ctx, date);
        else resultError(ctx, error);
    };
    if (argc < 2 || isNull(argv[1])) {
        static const DateMask standard(QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF"));
        QDate today;
        read(standard, today);
        return;
    }
    withStatementMask(ctx, argv[1], [&](StatementMask &m) { read(m.mask, m.today); });
}

void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv) { readDate(ctx, argc, argv, false); }
void toTimestamp(sqlite3_context *ctx, int argc, sqlite3_value **argv) { readDate(ctx, argc, argv, true); }

// A date under a date mask, a number under a number format; anything else is refused.
void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    if (argc < 2) { resultText(ctx, valueText(argv[0])); return; }
    if (isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    if (daySecondsOf(argv[0]) || monthsOf(argv[0])) { sqlite3_result_value(ctx, argv[0]); return; } // an interval's format is its own
    if (const auto date = dateOf(argv[0])) {
        const auto language = languageOf(ctx, argc, argv, 2);
        if (!language) return;
        withStatementMask(ctx, argv[1], [&](const StatementMask &m) {
            char fixed[DateMask::kFixedSize];
            if (const int size = m.mask.writeFixed(*date, fixed)) sqlite3_result_text(ctx, fixed, size, SQLITE_TRANSIENT);
            else if (m.mask.error().isEmpty()) resultText(ctx, m.mask.write(*date, *language));
            else resultError(ctx, m.mask.error());
        });
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    if (argc > 2) {
        resultError(ctx, QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function "
                                        "(the embedded database takes none for a number)"));
        return;
    }
    QString error;
    const auto out = formatOracleNumber(n->d, valueText(argv[1]), error);
    if (out) resultText(ctx, *out);
    else resultError(ctx, error);
}

// The user's local time: the one date function that asks for the zone, on
// each call. SYSTIMESTAMP keeps the milliseconds the clock gives.
void now(sqlite3_context *ctx, bool fraction)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    Date d = Date::at(now.date(), time.hour(), time.minute(), time.second());
    if (fraction) d.nanosecond = time.msec() * 1000000;
    resultDate(ctx, d);
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **) { now(ctx, false); }
void systimestamp(sqlite3_context *ctx, int, sqlite3_value **) { now(ctx, true); }

void nextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SequenceStore *store = static_cast<FunctionContext *>(sqlite3_user_data(ctx))->sequences;
    QString error;
    const auto value = store->next(valueText(argv[0]), error);
    if (value) sqlite3_result_int64(ctx, *value);
    else resultError(ctx, error);
}

void sameNextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SequenceStore *store = static_cast<FunctionContext *>(sqlite3_user_data(ctx))->sequences;
    QString error;
    const QString name = valueText(argv[0]);
    const auto value = store->lastDrawn(name) ? store->lastDrawn(name) : store->next(name, error);
    if (value) sqlite3_result_int64(ctx, *value);
    else resultError(ctx, error);
}

// seq.CURRVAL: the value this session drew last.
void currval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SequenceStore *store = static_cast<FunctionContext *>(sqlite3_user_data(ctx))->sequences;
    const QString name = valueText(argv[0]);
    if (const auto value = store->lastDrawn(name)) sqlite3_result_int64(ctx, *value);
    else resultError(ctx, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name.toUpper()));
}

// ora_rownum_within(n, condition, ...): true for the first n rows of a
// statement's run whose condition holds; the rest of the arguments only tie
// the call to the rows of every source.
void rownumWithin(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, argc)) return;
    auto *passed = static_cast<qint64 *>(sqlite3_get_auxdata(ctx, 0));
    if (!passed) {
        sqlite3_set_auxdata(ctx, 0, new qint64(0), [](void *p) { delete static_cast<qint64 *>(p); });
        passed = static_cast<qint64 *>(sqlite3_get_auxdata(ctx, 0));
        if (!passed) { resultError(ctx, QStringLiteral("ORA-04030: out of process memory (ROWNUM)")); return; }
    }
    const bool holds = !isNull(argv[1]) && sqlite3_value_int(argv[1]) != 0;
    const bool within = holds && *passed < sqlite3_value_int64(argv[0]);
    *passed += within;
    sqlite3_result_int(ctx, within);
}

qint64 characterCount(const char *utf8, qint64 size)
{
    qint64 characters = 0;
    for (qint64 i = 0; i < size; ++i) characters += (uchar(utf8[i]) & 0xC0) != 0x80;
    return characters;
}

QString columnOf(sqlite3_value **argv, int first)
{
    return QStringLiteral("\"%1\".\"%2\"").arg(valueText(argv[first]), valueText(argv[first + 1]));
}

// ora_check_varchar2(value, n, chars, table, column): true, or ORA-12899
// when the value takes more than n bytes (n characters when chars is 1).
void checkVarchar2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_int(ctx, 1); return; }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const qint64 size = sqlite3_value_bytes(argv[0]);
    const qint64 maximum = sqlite3_value_int64(argv[1]);
    const Charset charset = charsetOf(ctx);
    const qint64 actual = sqlite3_value_int(argv[2]) ? characterCount(text, size) : byteLength(text, size, charset);
    if (actual <= maximum) { sqlite3_result_int(ctx, 1); return; }
    resultError(ctx, QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                         .arg(columnOf(argv, 3)).arg(actual).arg(maximum));
}

// ora_pad_char(value, n, chars): value blank-padded to n bytes in the
// character set (n characters when chars is 1), as a CHAR(n) holds it.
void padChar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    QByteArray text(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    const qint64 size = sqlite3_value_int(argv[2]) ? characterCount(text.constData(), text.size())
                                                   : byteLength(text.constData(), text.size(), charsetOf(ctx));
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (size < n) text.append(n - size, ' ');
    resultUtf8(ctx, text.constData(), text.size());
}

// ora_check_number(value, precision or NULL, scale, table, column): true, or
// ORA-01722 for text, ORA-01438 for more digits before the point than allowed.
void checkNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_int(ctx, 1); return;
    case SQLITE_INTEGER: case SQLITE_FLOAT: break;
    default:
        resultError(ctx, QStringLiteral("ORA-01722: invalid number (column %1)").arg(columnOf(argv, 3)));
        return;
    }
    if (!isNull(argv[1])) {
        const int digits = sqlite3_value_int(argv[1]) - sqlite3_value_int(argv[2]);
        const double scale = std::pow(10.0, sqlite3_value_int(argv[2]));
        const double rounded = std::round(std::fabs(sqlite3_value_double(argv[0])) * scale) / scale;
        if (rounded >= std::pow(10.0, digits)) {
            resultError(ctx, QStringLiteral("ORA-01438: value larger than specified precision allowed for this column %1")
                                 .arg(columnOf(argv, 3)));
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

// ora_check_date(value, table, column): true for NULL or a date in the form dates travel in.
void checkDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])
        || dateOf(argv[0])) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string (column %1)").arg(columnOf(argv, 1)));
}

const FunctionSpec kFunctions[] = {
    {"nvl", 2, nvl, true},
    {"trim", 1, trim, true},
    {"ora_concat", -1, concat, true},
    {"to_number", 1, toNumber, true},
    {"to_number", 2, toNumber, true},
    {"ora_mul", 2, multiply, true},
    {"ora_mul_exact", 2, exactly<multiply>, true},
    {"ora_div", 2, divide, true},
    {"ora_div_exact", 2, exactly<divide>, true},
    {"mod", 2, mod, true},
    {"mod_exact", 2, exactly<mod>, true},
    {"ora_decode", -1, decodeSearch, true},
    {"ora_decode_nested", -1, decodeNested, true},
    {"to_date", 1, toDate, false},
    {"to_date", 2, toDate, false},
    {"to_date", 3, toDate, false},
    {"to_timestamp", 1, toTimestamp, false},
    {"to_timestamp", 2, toTimestamp, false},
    {"to_timestamp", 3, toTimestamp, false},
    {"to_char", 1, toChar, false},
    {"to_char", 2, toChar, false},
    {"to_char", 3, toChar, false},
    {"ora_sysdate", 0, sysdate, false},
    {"ora_systimestamp", 0, systimestamp, false},
    {"ora_nextval", 1, nextval, false},
    {"ora_samenextval", 1, sameNextval, false},
    {"ora_currval", 1, currval, false},
    {"ora_rownum_within", -1, rownumWithin, false},
    {"ora_check_varchar2", 5, checkVarchar2, true},
    {"ora_check_number", 5, checkNumber, true},
    {"ora_check_date", 3, checkDate, true},
    {"ora_pad_char", 3, padChar, true},
};

}

QString valueText(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return oracleNumberText(sqlite3_value_double(value));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    }
}

Charset charsetOf(sqlite3_context *ctx)
{
    return static_cast<FunctionContext *>(sqlite3_user_data(ctx))->charset;
}

DateLanguage dateLanguageOf(sqlite3_context *ctx)
{
    return static_cast<FunctionContext *>(sqlite3_user_data(ctx))->dateLanguage;
}

Territory territoryOf(sqlite3_context *ctx)
{
    return static_cast<FunctionContext *>(sqlite3_user_data(ctx))->territory;
}

const LinguisticSort *sessionSortOf(sqlite3_context *ctx)
{
    return static_cast<FunctionContext *>(sqlite3_user_data(ctx))->sort;
}

qint64 byteLength(const char *utf8, qint64 size, Charset charset)
{
    if (charset == Charset::AL32UTF8) return size;
    qint64 bytes = 0;
    for (qint64 i = 0; i < size; ++i) {
        const uchar c = uchar(utf8[i]);
        if (c < 0x80) ++bytes;
        else if ((c & 0xC0) != 0x80) bytes += 2; // a character beyond ASCII takes two bytes in GBK
    }
    return bytes;
}

QByteArray bytesIn(const QString &text, Charset charset)
{
    if (charset == Charset::AL32UTF8) return text.toUtf8();
    // An encoder keeps its error once it has one (resetState does not clear ICU's): a fresh one after each.
    thread_local QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
    auto encode = [](QStringView part, bool &failed) {
        const QByteArray bytes = gbk.encode(part);
        failed = gbk.hasError();
        if (failed) gbk = QStringEncoder("GBK", QStringEncoder::Flag::Stateless);
        return bytes;
    };
    bool failed = false;
    QByteArray out = encode(text, failed);
    if (!failed) return out;
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype size = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = encode(QStringView(text).mid(i, size), failed);
        out += failed ? QByteArray("?") : bytes;
        i += size - 1;
    }
    return out;
}

bool registerFunctions(sqlite3 *db, FunctionContext *context, QString &error)
{
    for (const FunctionList list : {FunctionList(kFunctions), dateFunctions(), textFunctions(), numberFunctions(), mathFunctions(), regexpFunctions(), subqueryFunctions(), sortFunctions(), intervalFunctions()}) {
        for (const FunctionSpec &f : list) {
            const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
            const int rc = f.inverse ? sqlite3_create_window_function(db, f.name, f.args, flags, context, f.step, f.final, f.value, f.inverse, nullptr)
                                     : sqlite3_create_function_v2(db, f.name, f.args, flags, context, f.call, f.step, f.final, nullptr);
            if (rc != SQLITE_OK) {
                error = QString::fromUtf8(sqlite3_errmsg(db));
                return false;
            }
        }
    }
    return true;
}

}
