// SQRT, EXP, LN, LOG, POWER to a fractional power and the trigonometric
// functions on NUMBER's digits, as Oracle computes them: to its 38-40
// digits (sqrt(2) is 1.41421356237309504880168872420969807857), not a double's 16.
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <sqlite3.h>
#include <string>

namespace OraDb {

namespace {

// Twenty digits beyond Oracle's precision, for what the functions lose on the way.
using Real = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<60>>;

// Past these exp(x) leaves Oracle's range: ORA-01426 above, zero below.
constexpr int kLargestExponent = 291, kSmallestExponent = -300;

Real realOf(const Decimal &d)
{
    return Real(d.coefficient.str() + 'e' + std::to_string(d.exponent));
}

Decimal decimalOfReal(const Real &r)
{
    if (r == 0) return {};
    const std::string text = r.str(48, std::ios_base::scientific); // -d.ddd…e±NN
    std::string digits;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
    const int exponent = std::stoi(text.substr(i + 1)) - int(digits.size()) + 1;
    const DecimalInt coefficient(digits);
    return roundedDecimal(text[0] == '-' ? DecimalInt(-coefficient) : coefficient, exponent);
}

void outOfRange(sqlite3_context *ctx, sqlite3_value *argument)
{
    resultError(ctx, QStringLiteral("ORA-01428: argument '%1' is out of range").arg(valueText(argument)));
}

void resultReal(sqlite3_context *ctx, const Real &r)
{
    resultDecimal(ctx, decimalOfReal(r));
}

// A function of one argument; inDomain tells where Oracle defines it (ORA-01428 elsewhere).
template <Real (*f)(const Real &), bool (*inDomain)(const Real &)>
void unary(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const auto d = decimalArgument(ctx, argv[0]);
    if (!d) return;
    const Real x = realOf(*d);
    if (!inDomain(x)) { outOfRange(ctx, argv[0]); return; }
    resultReal(ctx, f(x));
}

bool anywhere(const Real &) { return true; }
bool notNegative(const Real &x) { return x >= 0; }
bool positive(const Real &x) { return x > 0; }
bool withinOne(const Real &x) { return abs(x) <= 1; }

Real sqrtOf(const Real &x) { return sqrt(x); }
Real lnOf(const Real &x) { return log(x); }
// x less a multiple of 2π, on enough digits that a NUMBER's largest (10^126) keeps Oracle's 40.
Real turned(const Real &x)
{
    using Wide = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<200>>;
    if (abs(x) < 100) return x;
    const Wide w(x);
    return Real(fmod(w, 2 * boost::math::constants::pi<Wide>()));
}

Real sinOf(const Real &x) { return sin(turned(x)); }
Real cosOf(const Real &x) { return cos(turned(x)); }
Real tanOf(const Real &x) { return tan(turned(x)); }
Real asinOf(const Real &x) { return asin(x); }
Real acosOf(const Real &x) { return acos(x); }
Real atanOf(const Real &x) { return atan(x); }
// Far past Oracle's range, which the result then reports (ORA-01426), rather than computed.
const Real kBeyondRange("1e200");
Real sinhOf(const Real &x) { return abs(x) > kLargestExponent ? (x < 0 ? Real(-kBeyondRange) : kBeyondRange) : sinh(x); }
Real coshOf(const Real &x) { return abs(x) > kLargestExponent ? kBeyondRange : cosh(x); }
Real tanhOf(const Real &x) { return tanh(x); }

// e^x; outside Oracle's range, ORA-01426 above and zero below.
void resultExp(sqlite3_context *ctx, const Real &x)
{
    if (x > kLargestExponent) resultError(ctx, QStringLiteral("ORA-01426: numeric overflow"));
    else if (x < kSmallestExponent) sqlite3_result_int(ctx, 0);
    else resultReal(ctx, exp(x));
}

void expValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    if (const auto d = decimalArgument(ctx, argv[0])) resultExp(ctx, realOf(*d));
}

// The two arguments as reals; nothing when one is NULL (the result set) or refused.
std::optional<std::pair<Real, Real>> twoArguments(sqlite3_context *ctx, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) { sqlite3_result_null(ctx); return std::nullopt; }
    const auto a = decimalArgument(ctx, argv[0]);
    const auto b = a ? decimalArgument(ctx, argv[1]) : std::nullopt;
    if (!b) return std::nullopt;
    return std::pair{realOf(*a), realOf(*b)};
}

// log(base, x): base positive and not 1, x positive.
void logValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto args = twoArguments(ctx, argv);
    if (!args) return;
    const auto &[base, x] = *args;
    if (base <= 0 || base == 1) outOfRange(ctx, argv[0]);
    else if (x <= 0) outOfRange(ctx, argv[1]);
    else resultReal(ctx, log(x) / log(base));
}

void atan2Value(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (const auto args = twoArguments(ctx, argv)) resultReal(ctx, atan2(args->first, args->second));
}

}

void fractionalPower(sqlite3_context *ctx, sqlite3_value **argv, const Decimal &m, const Decimal &n)
{
    const Real base = realOf(m), exponent = realOf(n);
    if (base < 0) outOfRange(ctx, argv[0]);
    else if (base == 0 && exponent < 0) resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    else if (base == 0) sqlite3_result_int(ctx, 0);
    else resultExp(ctx, exponent * log(base));
}

namespace {

const FunctionSpec kMathFunctions[] = {
    {"sqrt", 1, unary<sqrtOf, notNegative>, true},
    {"exp", 1, expValue, true},
    {"ln", 1, unary<lnOf, positive>, true},
    {"log", 2, logValue, true},
    {"sin", 1, unary<sinOf, anywhere>, true},
    {"cos", 1, unary<cosOf, anywhere>, true},
    {"tan", 1, unary<tanOf, anywhere>, true},
    {"asin", 1, unary<asinOf, withinOne>, true},
    {"acos", 1, unary<acosOf, withinOne>, true},
    {"atan", 1, unary<atanOf, anywhere>, true},
    {"atan2", 2, atan2Value, true},
    {"sinh", 1, unary<sinhOf, anywhere>, true},
    {"cosh", 1, unary<coshOf, anywhere>, true},
    {"tanh", 1, unary<tanhOf, anywhere>, true},
    {"sqrt_exact", 1, exactly<unary<sqrtOf, notNegative>>, true},
    {"exp_exact", 1, exactly<expValue>, true},
    {"ln_exact", 1, exactly<unary<lnOf, positive>>, true},
    {"log_exact", 2, exactly<logValue>, true},
    {"sin_exact", 1, exactly<unary<sinOf, anywhere>>, true},
    {"cos_exact", 1, exactly<unary<cosOf, anywhere>>, true},
    {"tan_exact", 1, exactly<unary<tanOf, anywhere>>, true},
    {"asin_exact", 1, exactly<unary<asinOf, withinOne>>, true},
    {"acos_exact", 1, exactly<unary<acosOf, withinOne>>, true},
    {"atan_exact", 1, exactly<unary<atanOf, anywhere>>, true},
    {"atan2_exact", 2, exactly<atan2Value>, true},
    {"sinh_exact", 1, exactly<unary<sinhOf, anywhere>>, true},
    {"cosh_exact", 1, exactly<unary<coshOf, anywhere>>, true},
    {"tanh_exact", 1, exactly<unary<tanhOf, anywhere>>, true},
};

}

FunctionList mathFunctions() { return kMathFunctions; }

}
