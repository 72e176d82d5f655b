// Oracle's numeric functions, comparisons of mixed values and the aggregates SQLite lacks.
#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oraintervals.h"
#include "platform/oradb/orasortorder.h"
#include "platform/oradb/oravalues.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <sqlite3.h>
#include <vector>

namespace OraDb {

namespace {

// Only the first argument is converted to a number; the second is tested for NULL but passed on
// unread. Whichever is chosen goes back as the value it came in, so a number given as text stays
// text.
void nanvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto n = numberOf(argv[0]);
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    sqlite3_result_value(ctx, std::isnan(n->d) ? argv[1] : argv[0]);
}

void bitAnd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto a = numberOf(argv[0]);
    const auto b = numberOf(argv[1]);
    if (!a || !b) { resultError(ctx, kInvalidNumber); return; }
    // Both sides are brought to whole numbers first, then combined bit by bit: 6 and 3 are 110 and
    // 011, which gives 010, or 2.
    sqlite3_result_int64(ctx, wholeOf(*a) & wholeOf(*b));
}

// m - n*N with N the integer nearest m/n, the even one on a tie.
void remainder(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto m = numberOf(argv[0]);
    const auto n = numberOf(argv[1]);
    if (!m || !n) { resultError(ctx, kInvalidNumber); return; }
    // Checked before the division, because std::remainder gives NaN for a zero divisor instead of
    // an error.
    if (n->d == 0) { resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero")); return; }
    // For 11 and 4 the quotient 2.75 goes to 3 and the result is -1; for 10 and 4 the tie 2.5 goes
    // to the even 2 and the result is 2.
    resultDouble(ctx, std::remainder(m->d, n->d));
}

// Whether v can be compared with a number: NULL, a number or a text that
// reads as one; sets ORA-01722 for any other text.
bool comparableWithNumber(sqlite3_context *ctx, sqlite3_value *v)
{
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT || numberOf(v)) return true;
    resultError(ctx, kInvalidNumber);
    return false;
}

// ora_number_check(x): 1, as a condition before x's comparison with a number.
void numberCheck(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (comparableWithNumber(ctx, argv[0])) sqlite3_result_int(ctx, 1);
}

// ora_number_checked(x): x, where x is compared with numbers.
void numberChecked(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (comparableWithNumber(ctx, argv[0])) sqlite3_result_value(ctx, argv[0]);
}

// ora_compare(a, b): -1, 0 or 1 as a is below, equal to or above b, NULL
// for a NULL: numbers by every digit they have (SQLite would compare a text
// of 40 digits as a text, or two such as the nearest doubles), intervals by
// their length, dates as the texts they travel in.
void compareValues(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *a = argv[0], *b = argv[1];
    if (isNull(a) || isNull(b)) { sqlite3_result_null(ctx); return; }
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        const qint64 x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        sqlite3_result_int(ctx, (x > y) - (x < y));
        return;
    }
    const auto m = numberOf(a), n = numberOf(b);
    if (!m && !n) {
        const QByteArray x = valueText(a).toUtf8(), y = valueText(b).toUtf8();
        const auto intervals = compareIntervals(x.constData(), int(x.size()), y.constData(), int(y.size()));
        sqlite3_result_int(ctx, intervals ? *intervals : (x > y) - (x < y));
        return;
    }
    if (!m || !n) { // the left side's type is the one expected
        if (!dateOf(m ? b : a)) resultError(ctx, kInvalidNumber);
        else if (m) resultError(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
        else resultError(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        return;
    }
    const auto x = decimalOf(a, *m), y = decimalOf(b, *n);
    if (!x || !y) { sqlite3_result_int(ctx, (m->d > n->d) - (m->d < n->d)); return; } // infinities
    sqlite3_result_int(ctx, signOf(difference(*x, *y)));
}

// abs, sign, ceil and floor, exact in decimal; a text that is no number is refused.
void unaryNumber(sqlite3_context *ctx, sqlite3_value *v, Decimal (*f)(const Decimal &))
{
    if (isNull(v)) { sqlite3_result_null(ctx); return; }
    if (const auto d = decimalArgument(ctx, v)) resultDecimal(ctx, f(*d));
}

void absValue(sqlite3_context *ctx, int, sqlite3_value **argv) { unaryNumber(ctx, argv[0], absolute); }
void signValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    unaryNumber(ctx, argv[0], [](const Decimal &d) { return Decimal{signOf(d), 0}; });
}
void ceilValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    unaryNumber(ctx, argv[0], [](const Decimal &d) { return atPlaces(d, 0, Rounding::Up); });
}
void floorValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    unaryNumber(ctx, argv[0], [](const Decimal &d) { return atPlaces(d, 0, Rounding::Down); });
}

// power(m, n): exact for a whole n, to Oracle's precision otherwise.
void powerValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return; }
    const auto m = decimalArgument(ctx, argv[0]);
    const auto n = m ? numberOf(argv[1]) : std::nullopt;
    if (!m) return;
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    const bool whole = n->integer || (std::trunc(n->d) == n->d && std::fabs(n->d) < 1e18);
    if (!whole) {
        if (const auto exponent = decimalOf(argv[1], *n)) fractionalPower(ctx, argv, *m, *exponent);
        else resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
        return;
    }
    const auto r = power(*m, wholeOf(*n));
    if (r) resultDecimal(ctx, *r);
    else if (m->coefficient == 0) resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    else resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
}

// ora_cast_number(x [, p, s]): CAST(x AS NUMBER(p,s)), x rounded to s
// places, refused when more than p-s digits stand before the point.
void castNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 1, 3)) return;
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const auto n = numberOf(argv[0]);
    if (!n) { resultError(ctx, kInvalidNumber); return; }
    if (argc == 1) { resultNumber(ctx, *n); return; }
    const int precision = sqlite3_value_int(argv[1]);
    const int scale = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    const double rounded = n->integer && scale >= 0 ? double(n->i) : roundDecimal(n->d, scale);
    if (std::fabs(rounded) >= std::pow(10.0, precision - scale)) {
        resultError(ctx, QStringLiteral("ORA-01438: value larger than specified precision allowed for this column"));
        return;
    }
    if (n->integer && scale >= 0) sqlite3_result_int64(ctx, n->i);
    else resultDouble(ctx, rounded);
}

// Oracle compares greatest and least as the type of the first argument, NULL wins.
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool greatest)
{
    // The table registers both callers for any number of arguments, and argv[0] is read below, so
    // an empty list must stop here.
    if (!argumentsIn(ctx, argc, 1, 255)) return;
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const int first = sqlite3_value_type(argv[0]);
    if (first == SQLITE_INTEGER || first == SQLITE_FLOAT) {
        std::optional<Number> best;
        for (int i = 0; i < argc; ++i) {
            const auto n = numberOf(argv[i]);
            if (!n) { resultError(ctx, kInvalidNumber); return; }
            // Two integers are compared as integers, since doubles would blur neighbours above
            // 2^53; any other pair is compared as doubles. On the first round best is empty and
            // this is false. Strict comparison keeps the earlier of two equal arguments.
            const bool better = n->integer && best && best->integer ? (greatest ? n->i > best->i : n->i < best->i)
                                                                     : best && (greatest ? n->d > best->d : n->d < best->d);
            if (!best || better) best = n;
        }
        resultNumber(ctx, *best);
        return;
    }
    // A first argument that is not a number makes the rest compare as text too: greatest('9', 10)
    // gives '9', because '9' sorts after '1'.
    QString best = valueText(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString t = valueText(argv[i]);
        if (greatest ? t > best : t < best) best = t; // binary order of the texts, as Oracle's default
    }
    resultText(ctx, best);
}

void greatest(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, true); }
void least(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, false); }

// ---- sum and avg, in decimal ------------------------------------------------

// SQLite's aggregate state is aligned to 8 bytes and starts as zeros,
// which are no Decimal: the total is made on the first value, at the first
// place in the state aligned for it.
struct DecimalSum {
    alignas(8) unsigned char bytes[sizeof(Decimal) + alignof(Decimal)];
    qint64 count;
    bool failed;
    bool started;
    bool intervals; // the first value was an interval the rewrites did not see as one (a subquery's column)
    IntervalSum intervalSum;

    Decimal &total()
    {
        void *p = bytes;
        std::size_t room = sizeof bytes;
        return *static_cast<Decimal *>(std::align(alignof(Decimal), sizeof(Decimal), p, room));
    }
};
static_assert(std::is_trivially_destructible_v<Decimal>); // SQLite frees the state without a destructor

// Adds (sign 1) or takes away (sign -1, a row leaving a window) one value.
void sumStep(sqlite3_context *ctx, sqlite3_value *v, int sign)
{
    auto *state = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, sizeof(DecimalSum)));
    if (!state || state->failed || isNull(v)) return;
    if (state->intervals) { changeIntervalSum(ctx, state->intervalSum, v, sign); return; }
    const auto n = numberOf(v);
    const auto d = n ? decimalOf(v, *n) : std::nullopt;
    if (!d) {
        if (!n && !state->started && (daySecondsOf(v) || monthsOf(v))) {
            state->intervals = true;
            changeIntervalSum(ctx, state->intervalSum, v, sign);
            return;
        }
        state->failed = true;
        resultError(ctx, n ? QStringLiteral("ORA-01426: numeric overflow") : QString(kInvalidNumber));
        return;
    }
    if (!state->started) {
        new (&state->total()) Decimal{};
        state->started = true;
    }
    state->total() = sign > 0 ? sum(state->total(), *d) : difference(state->total(), *d);
    state->count += sign;
}

void sumAdd(sqlite3_context *ctx, int, sqlite3_value **argv) { sumStep(ctx, argv[0], 1); }
void sumRemove(sqlite3_context *ctx, int, sqlite3_value **argv) { sumStep(ctx, argv[0], -1); }

// The sum so far, or nothing when the state holds no value (set NULL).
DecimalSum *sumState(sqlite3_context *ctx)
{
    auto *state = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, 0));
    if (state && state->failed) return nullptr;
    if (!state || state->count == 0) { sqlite3_result_null(ctx); return nullptr; }
    return state;
}

// The sum or average of intervals, when the state holds them.
bool intervalTotal(sqlite3_context *ctx, bool averaging)
{
    const auto *state = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->intervals) return false;
    resultIntervalTotal(ctx, &state->intervalSum, averaging);
    return true;
}

void sumValue(sqlite3_context *ctx)
{
    if (intervalTotal(ctx, false)) return;
    if (DecimalSum *state = sumState(ctx)) resultDecimal(ctx, state->total());
}

void avgValue(sqlite3_context *ctx)
{
    if (intervalTotal(ctx, true)) return;
    if (DecimalSum *state = sumState(ctx)) resultDecimal(ctx, quotient(state->total(), {state->count, 0}));
}

// ---- median -----------------------------------------------------------------

struct MedianState {
    // A pointer, because SQLite hands out the state as zeroed memory and runs no constructor or
    // destructor on it. Null means that no value has arrived yet.
    std::vector<double> *values;
    bool failed;
};

void medianStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The first call for a group allocates the state and later calls get the same block; null
    // means out of memory.
    auto *state = static_cast<MedianState *>(sqlite3_aggregate_context(ctx, sizeof(MedianState)));
    if (!state || state->failed || isNull(argv[0])) return;
    const auto n = numberOf(argv[0]);
    if (!n) { state->failed = true; resultError(ctx, kInvalidNumber); return; }
    if (!state->values) state->values = new std::vector<double>;
    state->values->push_back(n->d);
}

void medianFinal(sqlite3_context *ctx)
{
    // Size 0 asks for the existing state without allocating one, so a group without any step gives
    // null here.
    auto *state = static_cast<MedianState *>(sqlite3_aggregate_context(ctx, 0));
    // Takes over the vector so that each return below frees it, also after a failed step, for
    // which SQLite still calls this function.
    const std::unique_ptr<std::vector<double>> values(state ? state->values : nullptr);
    if (state && state->failed) return;
    if (!values) { sqlite3_result_null(ctx); return; }
    std::vector<double> &v = *values;
    std::sort(v.begin(), v.end());
    // The vector exists only once a value was pushed, so an even size is at least 2 and half - 1
    // stays in range. 1, 3, 10 gives v[1] = 3; 1, 3, 5, 10 gives (3 + 5) / 2 = 4.
    const std::size_t half = v.size() / 2;
    resultDouble(ctx, v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2);
}

// ---- listagg ----------------------------------------------------------------
// ora_listagg(value, separator, key1, how1, key2, how2, ...): how is 1 for
// descending plus 2 for nulls first; the translator writes it from
// LISTAGG(value, separator) WITHIN GROUP (ORDER BY ...).

struct Item {
    QString value;
    std::vector<sqlite3_value *> keys; // copies, freed in the final
};

// The three pointers are set together in the first step, so a non-null items means that the other
// two are there as well.
struct ListaggState {
    std::vector<Item> *items;
    std::vector<int> *how;
    QString *separator;
};

void listaggStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, 255)) return;
    // Value and separator make two and each sort key adds a pair, so an odd count means a key
    // without its how.
    if (argc % 2) { resultError(ctx, QStringLiteral("ORA-00909: invalid number of arguments")); return; }
    auto *state = static_cast<ListaggState *>(sqlite3_aggregate_context(ctx, sizeof(ListaggState)));
    if (!state) return;
    // Separator and directions are read from the group's first row only, even when its value is
    // NULL; later rows cannot change them.
    if (!state->items) {
        state->items = new std::vector<Item>;
        state->how = new std::vector<int>;
        state->separator = new QString(valueText(argv[1]));
        for (int k = 3; k < argc; k += 2) state->how->push_back(sqlite3_value_int(argv[k]));
    }
    if (isNull(argv[0])) return;
    Item item{valueText(argv[0]), {}};
    // SQLite's argument values last only for this call, while the sort needs the keys at the end,
    // hence the copies.
    for (int k = 2; k < argc; k += 2) item.keys.push_back(sqlite3_value_dup(argv[k]));
    state->items->push_back(std::move(item));
}

// The order of two RAW values (NLSSORT's keys): byte-wise, a prefix first.
int compareBlobs(sqlite3_value *a, sqlite3_value *b)
{
    const QByteArrayView x(static_cast<const char *>(sqlite3_value_blob(a)), sqlite3_value_bytes(a));
    const QByteArrayView y(static_cast<const char *>(sqlite3_value_blob(b)), sqlite3_value_bytes(b));
    return x.compare(y);
}

// Oracle's order of two sort keys: numbers by value, texts and RAW byte-wise.
int compareKeys(sqlite3_value *a, sqlite3_value *b, int how)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb) {
        if (na && nb) return 0;
        const bool nullsFirst = how & 2 ? true : how & 4 ? false : bool(how & 1); // default: last ascending, first descending
        return (na ? -1 : 1) * (nullsFirst ? 1 : -1);
    }
    int c = 0;
    const bool numeric = sqlite3_value_type(a) != SQLITE_TEXT && sqlite3_value_type(b) != SQLITE_TEXT;
    std::optional<Number> x, y;
    if (sqlite3_value_type(a) == SQLITE_BLOB && sqlite3_value_type(b) == SQLITE_BLOB) c = compareBlobs(a, b);
    else if (numeric && (x = numberOf(a)) && (y = numberOf(b))) c = x->d < y->d ? -1 : x->d > y->d ? 1 : 0;
    else c = valueText(a).toUtf8().compare(valueText(b).toUtf8());
    return how & 1 ? -c : c;
}

void listaggFinal(sqlite3_context *ctx)
{
    auto *state = static_cast<ListaggState *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->items) { sqlite3_result_null(ctx); return; }
    std::vector<Item> &items = *state->items;
    const std::vector<int> &how = *state->how;
    // The first key that differs decides. Rows with equal keys, or a call without keys, keep the
    // order in which they arrived.
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        for (std::size_t k = 0; k < how.size(); ++k)
            if (const int c = compareKeys(a.keys[k], b.keys[k], how[k])) return c < 0;
        return false;
    });
    QStringList values;
    for (Item &item : items) {
        values << item.value;
        // Item does not free its keys itself, so this must happen after the sort, the last use of
        // them.
        for (sqlite3_value *key : item.keys) sqlite3_value_free(key);
    }
    const QByteArray out = values.join(*state->separator).toUtf8();
    // The limit counts UTF-8 bytes with the separators included: 2001 letters of two bytes each
    // make 4002 and fail.
    if (out.size() > 4000) resultError(ctx, QStringLiteral("ORA-01489: result of string concatenation is too long"));
    else resultUtf8(ctx, out.constData(), out.size());
    // SQLite releases the state block itself but not what its pointers lead to.
    delete state->items;
    delete state->how;
    delete state->separator;
}

const FunctionSpec kNumberFunctions[] = {
    {"nanvl", 2, nanvl, true},
    {"abs", 1, absValue, true},
    {"abs_exact", 1, exactly<absValue>, true},
    {"sign", 1, signValue, true},
    {"ceil", 1, ceilValue, true},
    {"ceil_exact", 1, exactly<ceilValue>, true},
    {"floor", 1, floorValue, true},
    {"floor_exact", 1, exactly<floorValue>, true},
    {"power", 2, powerValue, true},
    {"power_exact", 2, exactly<powerValue>, true},
    {"ora_compare", 2, compareValues, true},
    {"ora_number_check", 1, numberCheck, true},
    {"ora_number_checked", 1, numberChecked, true},
    {"ora_cast_number", -1, castNumber, true},
    {"bitand", 2, bitAnd, true},
    {"remainder", 2, remainder, true},
    {"greatest", -1, greatest, true},
    {"least", -1, least, true},
    {"median", 1, nullptr, true, medianStep, medianFinal},
    {"sum", 1, nullptr, true, sumAdd, sumValue, sumValue, sumRemove},
    {"sum_exact", 1, nullptr, true, sumAdd, exactly<sumValue>, exactly<sumValue>, sumRemove},
    {"avg", 1, nullptr, true, sumAdd, avgValue, avgValue, sumRemove},
    {"avg_exact", 1, nullptr, true, sumAdd, exactly<avgValue>, exactly<avgValue>, sumRemove},
    {"ora_listagg", -1, nullptr, true, listaggStep, listaggFinal},
};

}

FunctionList numberFunctions() { return kNumberFunctions; }

}
