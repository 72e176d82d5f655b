#pragma once

#include "platform/oradb/oravalues.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <optional>

struct sqlite3_context;

namespace OraDb {

// Room for a product of two 40-digit coefficients and a quotient's widened dividend (96 digits).
using DecimalInt = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    320, 320, boost::multiprecision::signed_magnitude, boost::multiprecision::unchecked, void>>;

// A NUMBER as Oracle computes with it: coefficient × 10^exponent in
// Oracle's precision, twenty base-100 digits (38 to 40 decimal ones, by
// where the point falls), so 0.1 + 0.2 is 0.3 and 1/3 has 40 threes.
// Operands come from SQLite's integers and doubles (a double by its
// shortest decimal form, the digits it was written with) and numeric texts.
struct Decimal {
    DecimalInt coefficient = 0;
    int exponent = 0;
};

// Nothing for infinity or NaN.
std::optional<Decimal> decimalOf(const Number &n);
// The number n that v was read as, a text digit by digit rather than through a double.
std::optional<Decimal> decimalOf(sqlite3_value *v, const Number &n);

Decimal sum(const Decimal &a, const Decimal &b);
Decimal difference(const Decimal &a, const Decimal &b);
Decimal product(const Decimal &a, const Decimal &b);
// b is not zero.
Decimal quotient(const Decimal &a, const Decimal &b);

// An argument of a numeric function as a decimal; nothing, and the error
// set, for a date (ORA-00932), a text that is no number (ORA-01722) or infinity.
std::optional<Decimal> decimalArgument(sqlite3_context *ctx, sqlite3_value *v);

// How a number is made whole at a decimal place.
enum class Rounding { HalfAwayFromZero, TowardZero, Up, Down };
// d to places digits after the point (before it when negative).
Decimal atPlaces(const Decimal &d, int places, Rounding how);
// a - b * trunc(a / b), the sign of a, as Oracle's MOD. b is not zero.
Decimal remainderOf(const Decimal &a, const Decimal &b);
// d to a whole power; nothing when it is past Oracle's range (or d is 0 and n negative).
std::optional<Decimal> power(const Decimal &d, qint64 n);
// power(m, n) for an n that is not whole, its result or error set (oramathfunctions.cpp).
void fractionalPower(sqlite3_context *ctx, sqlite3_value **argv, const Decimal &m, const Decimal &n);
int signOf(const Decimal &d);
Decimal absolute(const Decimal &d);
// coefficient × 10^exponent to Oracle's precision; the coefficient has at most 86 digits.
Decimal roundedDecimal(const DecimalInt &coefficient, int exponent);

// Whether a number literal lies at or past 10^126, Oracle's range, by its digits.
bool beyondRange(const QString &number);
// The text a number literal goes to our functions as when a double would
// lose its digits (more than 15, and no 64-bit integer).
std::optional<QByteArray> exactLiteral(const QString &number);

// As Oracle's TO_CHAR prints it: .5, -12.25, 1.5E-70 past 64 characters.
QByteArray decimalText(const Decimal &d);

// The value as an integer when it is a whole one that fits, as a double
// when one holds its digits (15 or fewer); otherwise as the nearest double,
// or inside an exactly() call as its text, which our functions read digit by
// digit. ORA-01426 beyond Oracle's range (10^126).
void resultDecimal(sqlite3_context *ctx, const Decimal &d);

// Runs a function so that its decimal result keeps every digit (see resultDecimal).
class ExactDigits {
public:
    ExactDigits() { active = true; }
    ~ExactDigits() { active = false; }
    ExactDigits(const ExactDigits &) = delete;
    ExactDigits &operator=(const ExactDigits &) = delete;
    static bool on() { return active; }

private:
    static thread_local bool active;
};

template <SqlFunction f>
void exactly(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const ExactDigits scope;
    f(ctx, argc, argv);
}

template <void (*f)(sqlite3_context *)>
void exactly(sqlite3_context *ctx)
{
    const ExactDigits scope;
    f(ctx);
}

}
