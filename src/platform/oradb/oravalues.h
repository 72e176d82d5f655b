#pragma once

#include "platform/oradb/oradate.h"

#include <QString>
#include <optional>
#include <span>

struct sqlite3_context;
struct sqlite3_value;

namespace OraDb {

// Helpers shared by the SQL functions of the driver.

using SqlFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

// A scalar function, or an aggregate when step and final are set, that
// also serves as a window function when value and inverse are.
struct FunctionSpec {
    const char *name;
    int args; // -1: any number
    SqlFunction call;
    bool deterministic;
    SqlFunction step = nullptr;
    void (*final)(sqlite3_context *) = nullptr;
    void (*value)(sqlite3_context *) = nullptr;
    SqlFunction inverse = nullptr;
};
using FunctionList = std::span<const FunctionSpec>;

FunctionList dateFunctions();
FunctionList textFunctions();
FunctionList numberFunctions();
FunctionList mathFunctions();
FunctionList regexpFunctions();
FunctionList sortFunctions();
FunctionList intervalFunctions();

inline const QLatin1StringView kInvalidNumber("ORA-01722: invalid number");

bool isNull(sqlite3_value *v);
// Whether any of the first argc arguments is NULL.
bool anyNull(int argc, sqlite3_value **argv);
// Whether a function of any number of arguments got between lo and hi; sets ORA-00909 if not.
bool argumentsIn(sqlite3_context *ctx, int argc, int lo, int hi);
// Oracle: the empty text is NULL.
void resultText(sqlite3_context *ctx, const QString &text);
void resultUtf8(sqlite3_context *ctx, const char *utf8, qint64 size);
void resultError(sqlite3_context *ctx, const QString &message);

// A number as Oracle reads one from a value: numeric text converts, other text does not.
struct Number {
    bool integer = true;
    qint64 i = 0;
    double d = 0;
};
std::optional<Number> numberOf(sqlite3_value *v);
// Whether a text reads as a number, as Oracle reads one: '12', ' -1.5e3 '.
bool readsAsNumber(QStringView text);
// The number truncated to a whole one, as Oracle takes a count or position.
qint64 wholeOf(const Number &n);
// An integer argument, truncated; nothing (and ORA-01722 set) for text.
std::optional<qint64> integerArg(sqlite3_context *ctx, sqlite3_value *v);
// True, with ORA-01428 set, when value is below minimum.
bool outOfRange(sqlite3_context *ctx, qint64 value, qint64 minimum);
void resultNumber(sqlite3_context *ctx, const Number &n);
void resultDouble(sqlite3_context *ctx, double d); // whole values as integers

// A DATE: text in the form dates travel in; nothing for other values.
std::optional<Date> dateOf(sqlite3_value *v);
// The date as that text; ORA-01841 for none or one beyond the years 1 to 9999.
void resultDate(sqlite3_context *ctx, const std::optional<Date> &date);

// x rounded half away from zero, or truncated, to places in its 15-digit
// decimal form, so 1.005 (binary 1.00499...) rounds to 1.01 as on Oracle.
double roundDecimal(double x, int places);
double truncDecimal(double x, int places);

}
