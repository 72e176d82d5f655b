#pragma once

#include <QString>
#include <optional>

struct sqlite3;
struct UCollator;

namespace OraDb {

struct FunctionContext;

// A linguistic sort that NLS_SORT may name; BINARY is none.
struct LinguisticSort {
    const char *name;
    const char *locale; // ICU's collation
};

// The sort NLS_SORT = name names: known is false for a name not read here;
// nullptr (and known) for BINARY.
const LinguisticSort *linguisticSortNamed(const QString &name, bool &known);
// ICU's collator for the sort, one per thread; nullptr when ICU lacks it.
const UCollator *collatorOf(const LinguisticSort &sort);

// Two intervals of one kind by their length (-1, 0, 1); nothing for other texts.
std::optional<int> compareIntervals(const char *a, int na, const char *b, int nb);

// The collations of a connection's texts, which also order intervals by
// their length rather than their text:
// ORA_SORT, for ORDER BY: the session's NLS_SORT, or BINARY;
// ORA_BINARY, for comparisons (NLS_COMP=BINARY): the bytes in the database's
// character set, GBK's on ZHS16GBK (its common characters in pinyin order).
bool registerCollations(sqlite3 *db, FunctionContext *context, QString &error);

}
