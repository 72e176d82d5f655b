#include "platform/oradb/oradecimal.h"

#include <QByteArray>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sqlite3.h>

namespace OraDb {

thread_local bool ExactDigits::active = false;

namespace {

using Int = DecimalInt;

// Digits a coefficient may have before rounding: a product of two of
// Oracle's 40, an aligned sum, a quotient with its rounding digits.
constexpr int kWide = 86;

Int power10(int n)
{
    static const auto powers = [] {
        std::array<Int, kWide + 8> p;
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers[std::size_t(n)];
}

Int magnitude(const Int &v) { return v < 0 ? Int(-v) : v; }

int digitsOf(const Int &v)
{
    const Int m = magnitude(v);
    if (m == 0) return 0;
    int n = int(double(boost::multiprecision::msb(m)) * 0.30103); // 10^n <= 2^msb <= m
    while (n < kWide + 7 && m >= power10(n)) ++n;
    return n;
}

int floorHalf(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

// v / 10^n, rounded half away from zero as Oracle rounds.
Int shiftRight(const Int &v, int n)
{
    if (n <= 0) return v;
    if (n > kWide) return 0;
    const Int p = power10(n);
    Int q = v / p;
    if (2 * magnitude(Int(v % p)) >= p) q += v < 0 ? -1 : 1;
    return q;
}

// Rounded to Oracle's precision, twenty base-100 digits from the first
// that is not zero, trailing zeros dropped; below 10^-130, zero. The
// digits dropped here may be truncated ones: half away from zero decides
// alike on them as long as one more digit is kept than the precision.
Decimal normalized(Int coefficient, int exponent)
{
    if (coefficient == 0) return {};
    const int leading = exponent + digitsOf(coefficient) - 1;   // power of ten of the first digit
    const int lowest = 2 * floorHalf(leading) - 38;              // of the last digit Oracle keeps
    if (exponent < lowest) {
        coefficient = shiftRight(coefficient, lowest - exponent);
        exponent = lowest;
    }
    if (coefficient == 0 || leading < -130) return {};
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    return {coefficient, exponent};
}

}

std::optional<Decimal> decimalOf(const Number &n)
{
    if (n.integer) return normalized(n.i, 0);
    if (!std::isfinite(n.d)) return std::nullopt;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, n.d, std::chars_format::scientific).ptr; // -d.ddde-XX
    qint64 coefficient = 0;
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

namespace {

// A numeric text (blanks, a sign, digits with a point, an exponent) digit by digit; nothing past the range.
std::optional<Decimal> decimalOfText(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    Int coefficient = 0;
    int exponent = 0, digits = 0;
    bool inFraction = false;
    for (; p < end && (std::isdigit(uchar(*p)) || *p == '.'); ++p) {
        if (*p == '.') { inFraction = true; continue; }
        if (digits == 0 && *p == '0') { exponent -= inFraction; continue; } // leading zeros
        if (digits < kWide) { // digits past these are cut off; normalized rounds to far fewer
            coefficient = coefficient * 10 + (*p - '0');
            exponent -= inFraction;
            ++digits;
        } else {
            exponent += !inFraction;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        int e = 0;
        const char *q = p + 1 + (p[1] == '+');
        if (std::from_chars(q, end, e).ec != std::errc() || e > 1000) return std::nullopt;
        if (e < -1000) return Decimal{};
        exponent += e;
    }
    return normalized(negative ? Int(-coefficient) : coefficient, exponent);
}

// Whether a double would lose digits of d: more than 15, and no 64-bit integer.
bool needsText(const Decimal &d)
{
    const int digits = digitsOf(d.coefficient);
    return digits > 15 && !(d.exponent >= 0 && digits + d.exponent <= 18);
}

}

std::optional<Decimal> decimalOf(sqlite3_value *v, const Number &n)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return decimalOf(n);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const auto d = decimalOfText(text, text + sqlite3_value_bytes(v));
    return d ? d : decimalOf(n); // past the range: as the double it was read as, infinity
}

bool beyondRange(const QString &number)
{
    const QByteArray text = number.toLatin1();
    const auto d = decimalOfText(text.constData(), text.constData() + text.size());
    return !d || d->exponent + digitsOf(d->coefficient) > 126;
}

std::optional<QByteArray> exactLiteral(const QString &number)
{
    const QByteArray text = number.toLatin1();
    const auto d = decimalOfText(text.constData(), text.constData() + text.size());
    if (!d || !needsText(*d)) return std::nullopt;
    return decimalText(*d);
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
    // Aligned on low's exponent as far as kWide digits allow: what low has below that lies
    // far under the digits Oracle keeps, and is cut off.
    const int common = std::max(low.exponent, high.exponent - (kWide - 1 - digitsOf(high.coefficient)));
    const int cut = common - low.exponent;
    const Int lowPart = cut == 0 ? low.coefficient : cut > kWide ? Int(0) : Int(low.coefficient / power10(cut));
    return normalized(high.coefficient * power10(high.exponent - common) + lowPart, common);
}

Decimal difference(const Decimal &a, const Decimal &b)
{
    return sum(a, {-b.coefficient, b.exponent});
}

Decimal product(const Decimal &a, const Decimal &b)
{
    // Both have at most Oracle's 40 digits: the product is exact before it is rounded.
    return normalized(a.coefficient * b.coefficient, a.exponent + b.exponent);
}

Decimal quotient(const Decimal &a, const Decimal &b)
{
    // The dividend widened so that the quotient has 42 digits or more: two
    // past Oracle's precision, cut off, from which normalized rounds.
    const int widen = digitsOf(b.coefficient) + 42 - digitsOf(a.coefficient);
    const Int dividend = a.coefficient * power10(widen);
    return normalized(dividend / b.coefficient, a.exponent - widen - b.exponent);
}

Decimal roundedDecimal(const DecimalInt &coefficient, int exponent)
{
    return normalized(coefficient, exponent);
}

Decimal atPlaces(const Decimal &d, int places, Rounding how)
{
    const int cut = -places - d.exponent; // digits to drop
    if (cut <= 0) return d;
    const bool all = cut > digitsOf(d.coefficient);
    const Int kept = all ? Int(0) : Int(d.coefficient / power10(cut));
    const Int rest = all ? d.coefficient : Int(d.coefficient % power10(cut));
    Int q = kept;
    switch (how) {
    case Rounding::HalfAwayFromZero: q = shiftRight(d.coefficient, cut); break;
    case Rounding::TowardZero: break;
    case Rounding::Up: q += rest > 0 ? 1 : 0; break;
    case Rounding::Down: q -= rest < 0 ? 1 : 0; break;
    }
    return normalized(q, -places);
}

Decimal remainderOf(const Decimal &a, const Decimal &b)
{
    const int common = std::min(a.exponent, b.exponent);
    const int widenA = a.exponent - common, widenB = b.exponent - common;
    if (digitsOf(b.coefficient) + widenB > kWide) return a; // b is far larger than a
    const Int m = magnitude(b.coefficient) * power10(widenB);
    // a's coefficient × 10^widenA modulo m, by the power of ten modulo m (when widenA > 0, m is b's 40 digits at most).
    const Int scale = widenA > 0 ? Int(boost::multiprecision::powm(Int(10), Int(widenA), m)) : Int(1);
    const Int r = magnitude(a.coefficient) % m * scale % m;
    return normalized(a.coefficient < 0 ? Int(-r) : r, common);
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
    }
    return result;
}

int signOf(const Decimal &d) { return d.coefficient > 0 ? 1 : d.coefficient < 0 ? -1 : 0; }

Decimal absolute(const Decimal &d) { return {magnitude(d.coefficient), d.exponent}; }

QByteArray decimalText(const Decimal &d)
{
    const QByteArray digits = QByteArray::fromStdString(magnitude(d.coefficient).str());
    const QByteArray sign = d.coefficient < 0 ? "-" : "";
    const int leading = d.exponent + int(digits.size()); // digits before the point
    QByteArray plain;
    if (d.exponent >= 0) plain = digits + QByteArray(d.exponent, '0');
    else if (leading > 0) plain = digits.left(leading) + '.' + digits.mid(leading);
    else plain = '.' + QByteArray(-leading, '0') + digits;
    if (plain.size() <= 64) return sign + plain;
    const QByteArray fraction = digits.size() > 1 ? '.' + digits.mid(1) : QByteArray();
    return sign + digits.left(1) + fraction + 'E' + (leading > 0 ? "+" : "-") + QByteArray::number(std::abs(leading - 1));
}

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
            sqlite3_result_int64(ctx, whole.convert_to<qint64>());
            return;
        }
    }
    const QByteArray text = decimalText(d);
    if (ExactDigits::on() && needsText(d)) {
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    // The nearest double to the exact value, read from its decimal text; 15 digits come back from it.
    sqlite3_result_double(ctx, std::strtod(text.constData(), nullptr));
}

}
