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

Decimal sum(const Decimal &a, const Decimal &b);
Decimal difference(const Decimal &a, const Decimal &b);
Decimal product(const Decimal &a, const Decimal &b);
// b is not zero.
Decimal quotient(const Decimal &a, const Decimal &b);

// The value as an integer when it is a whole one that fits, as the nearest
// double otherwise; ORA-01426 beyond Oracle's range (10^126).
void resultDecimal(sqlite3_context *ctx, const Decimal &d);

}
