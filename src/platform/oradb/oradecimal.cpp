#include "platform/oradb/oradecimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <sqlite3.h>

namespace OraDb {

namespace {

using Int = __int128;

// Oracle's precision; a sum of two such coefficients still fits in an Int.
constexpr int kDigits = 38;

Int power10(int n)
{
    Int p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

Int magnitude(Int v) { return v < 0 ? -v : v; }

int digitsOf(Int v)
{
    int n = 0;
    for (v = magnitude(v); v > 0; v /= 10) ++n;
    return n;
}

// v / 10^n, rounded half away from zero as Oracle rounds.
Int shiftRight(Int v, int n)
{
    if (n > kDigits + 1) return 0;
    const Int p = power10(n);
    Int q = v / p;
    const Int r = magnitude(v % p);
    if (2 * r >= p) q += v < 0 ? -1 : 1;
    return q;
}

// Rounds to kDigits - 1 digits, so that sums of two stay in range, and drops trailing zeros.
Decimal normalized(Int coefficient, int exponent)
{
    const int excess = digitsOf(coefficient) - (kDigits - 1);
    if (excess > 0) {
        coefficient = shiftRight(coefficient, excess);
        exponent += excess;
    }
    if (coefficient == 0) return {};
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    return {coefficient, exponent};
}

// At most digits digits, rounding off the last ones.
Decimal roundedTo(const Decimal &d, int digits)
{
    const int excess = digitsOf(d.coefficient) - digits;
    return excess > 0 ? Decimal{shiftRight(d.coefficient, excess), d.exponent + excess} : d;
}

}

std::optional<Decimal> decimalOf(const Number &n)
{
    if (n.integer) return normalized(n.i, 0);
    if (!std::isfinite(n.d)) return std::nullopt;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, n.d, std::chars_format::scientific).ptr; // -d.ddde-XX
    Int coefficient = 0;
    int fraction = 0;
    bool inFraction = false;
    const char *p = text + (text[0] == '-');
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') { inFraction = true; continue; }
        coefficient = coefficient * 10 + (*p - '0');
        fraction += inFraction;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    exponent -= fraction;
    return normalized(text[0] == '-' ? -coefficient : coefficient, exponent);
}

std::optional<Decimal> decimalOf(sqlite3_value *v, const Number &n)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return decimalOf(n);
    // numberOf read the text as a number: blanks, a sign, digits with a point, an exponent.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const char *end = p + sqlite3_value_bytes(v);
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    Int coefficient = 0;
    int exponent = 0, digits = 0;
    bool inFraction = false, roundUp = false;
    for (; p < end && (std::isdigit(uchar(*p)) || *p == '.'); ++p) {
        if (*p == '.') { inFraction = true; continue; }
        if (digits == 0 && *p == '0') { exponent -= inFraction; continue; } // leading zeros
        if (digits < kDigits - 1) {
            coefficient = coefficient * 10 + (*p - '0');
            exponent -= inFraction;
            ++digits;
        } else {
            if (digits++ == kDigits - 1) roundUp = *p >= '5'; // the first digit past the precision
            exponent += !inFraction;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        int e = 0;
        const char *q = p + 1 + (p[1] == '+');
        if (std::from_chars(q, end, e).ec != std::errc()) return decimalOf(n);
        if (e > 1000 || e < -1000) return e > 0 ? std::nullopt : std::optional<Decimal>(Decimal{});
        exponent += e;
    }
    coefficient += roundUp;
    return normalized(negative ? -coefficient : coefficient, exponent);
}

std::optional<Decimal> decimalArgument(sqlite3_context *ctx, sqlite3_value *v)
{
    const auto n = numberOf(v);
    if (!n) {
        resultError(ctx, dateOf(v) ? QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE") : QString(kInvalidNumber));
        return std::nullopt;
    }
    const auto d = decimalOf(v, *n);
    if (!d) resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
    return d;
}

Decimal sum(const Decimal &a, const Decimal &b)
{
    if (a.coefficient == 0) return b;
    if (b.coefficient == 0) return a;
    const Decimal &high = a.exponent >= b.exponent ? a : b; // the one with the larger exponent
    const Decimal &low = a.exponent >= b.exponent ? b : a;
    // Align on low's exponent as far as high's digits allow; low's digits below that are rounded off.
    const int room = kDigits - 1 - digitsOf(high.coefficient);
    const int common = std::max(low.exponent, high.exponent - room);
    const Int sum = high.coefficient * power10(high.exponent - common) + shiftRight(low.coefficient, common - low.exponent);
    return normalized(sum, common);
}

Decimal difference(const Decimal &a, const Decimal &b)
{
    return sum(a, {-b.coefficient, b.exponent});
}

Decimal product(const Decimal &a, const Decimal &b)
{
    // Coefficients of 19 digits make a product of 38: longer ones are rounded first.
    const Decimal x = roundedTo(a, kDigits / 2), y = roundedTo(b, kDigits / 2);
    return normalized(x.coefficient * y.coefficient, x.exponent + y.exponent);
}

Decimal quotient(const Decimal &a, const Decimal &b)
{
    // The dividend widened to kDigits - 1 digits, the divisor to at most 19, so the quotient has at least 18.
    const Decimal divisor = roundedTo(b, kDigits / 2);
    const int widen = kDigits - 1 - digitsOf(a.coefficient);
    const Int dividend = a.coefficient * power10(widen);
    Int q = dividend / divisor.coefficient;
    const Int r = magnitude(dividend % divisor.coefficient);
    if (2 * r >= magnitude(divisor.coefficient)) q += (dividend < 0) != (divisor.coefficient < 0) ? -1 : 1;
    return normalized(q, a.exponent - widen - divisor.exponent);
}

Decimal atPlaces(const Decimal &d, int places, Rounding how)
{
    const int cut = -places - d.exponent; // digits to drop
    if (cut <= 0) return d;
    const Int p = power10(std::min(cut, kDigits));
    const Int kept = cut > kDigits ? 0 : d.coefficient / p;
    const Int rest = cut > kDigits ? d.coefficient : d.coefficient % p;
    Int q = kept;
    switch (how) {
    case Rounding::HalfAwayFromZero: q = shiftRight(d.coefficient, cut); break;
    case Rounding::TowardZero: break;
    case Rounding::Up: q += rest > 0; break;
    case Rounding::Down: q -= rest < 0; break;
    }
    return normalized(q, -places);
}

std::optional<Decimal> remainderOf(const Decimal &a, const Decimal &b)
{
    const int common = std::min(a.exponent, b.exponent);
    const int widenA = a.exponent - common, widenB = b.exponent - common;
    if (digitsOf(a.coefficient) + widenA > kDigits || digitsOf(b.coefficient) + widenB > kDigits) return std::nullopt;
    return normalized(a.coefficient * power10(widenA) % (b.coefficient * power10(widenB)), common);
}

std::optional<Decimal> power(const Decimal &d, qint64 n)
{
    const auto order = [](const Decimal &x) { return x.exponent + digitsOf(x.coefficient); };
    if (n < 0) {
        const auto positive = power(d, n == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -n);
        if (!positive) return Decimal{}; // 1 / a number past the range
        if (positive->coefficient == 0) return std::nullopt;
        return quotient({1, 0}, *positive);
    }
    Decimal result{1, 0}, base = d;
    for (; n > 0; n >>= 1) {
        if (n & 1) result = product(result, base);
        if (result.coefficient != 0 && order(result) > 130) return std::nullopt;
        if (n == 1) break;
        base = product(base, base);
        if (base.coefficient != 0 && order(base) > 130) return std::nullopt;
        if (order(base) < -130) base = {}; // below the smallest NUMBER: 0
    }
    return result;
}

int signOf(const Decimal &d) { return d.coefficient > 0 ? 1 : d.coefficient < 0 ? -1 : 0; }

Decimal absolute(const Decimal &d) { return {magnitude(d.coefficient), d.exponent}; }

void resultDecimal(sqlite3_context *ctx, const Decimal &d)
{
    const int digits = digitsOf(d.coefficient);
    if (digits + d.exponent > 126) {
        resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
        return;
    }
    if (d.exponent >= 0 && digits + d.exponent <= 19) {
        const Int whole = d.coefficient * power10(d.exponent);
        if (whole >= std::numeric_limits<qint64>::min() && whole <= std::numeric_limits<qint64>::max()) {
            sqlite3_result_int64(ctx, qint64(whole));
            return;
        }
    }
    // The nearest double to the exact value, read from its decimal text.
    char text[64];
    Int v = magnitude(d.coefficient);
    char *p = text + sizeof text;
    *--p = 0;
    const std::string exponent = "e" + std::to_string(d.exponent);
    p -= exponent.size();
    exponent.copy(p, exponent.size());
    do {
        *--p = char('0' + int(v % 10));
        v /= 10;
    } while (v > 0);
    if (d.coefficient < 0) *--p = '-';
    sqlite3_result_double(ctx, std::strtod(p, nullptr));
}

}
