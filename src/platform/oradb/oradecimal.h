#pragma once

#include "platform/oradb/oravalues.h"

#include <optional>

struct sqlite3_context;

namespace OraDb {

// A NUMBER as Oracle computes with it: coefficient × 10^exponent, exact in
// 38 decimal digits, so 0.1 + 0.2 is 0.3 and 0.3 / 0.1 is 3. Operands come
// from SQLite's integers and doubles (a double by its shortest decimal form,
// the digits it was written with); 128-bit integers hold every product of two.
struct Decimal {
    __int128 coefficient = 0;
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
// a - b * trunc(a / b), the sign of a, as Oracle's MOD; nothing when the
// two lie too many digits apart to align. b is not zero.
std::optional<Decimal> remainderOf(const Decimal &a, const Decimal &b);
// d to a whole power; nothing when it is past Oracle's range (or d is 0 and n negative).
std::optional<Decimal> power(const Decimal &d, qint64 n);
int signOf(const Decimal &d);
Decimal absolute(const Decimal &d);

// The value as an integer when it is a whole one that fits, as the nearest
// double otherwise; ORA-01426 beyond Oracle's range (10^126).
void resultDecimal(sqlite3_context *ctx, const Decimal &d);

}
