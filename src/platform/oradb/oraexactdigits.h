#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// Oracle's NUMBER keeps 40 digits, a double 15 or so. Where a decimal result
// goes on into another of our number functions or to_char, or out as a
// column of a query's result, its call becomes the _exact form, which hands
// a value that needs more digits on as its text. Everywhere else
// (comparisons, sorting, grouping, indexes, SQLite's own functions, stored
// views and checks) the plain form gives a number SQLite compares as one.
// Gives the bits of the result's columns (the first 64) that may now hand
// a number on as its text.
quint64 keepExactDigits(Nodes &nodes, bool query);

}
