#pragma once

#include "platform/oradb/oradatenames.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace OraDb {

class SequenceStore;
struct LinguisticSort;

// The server's character set, in which VARCHAR2 widths count bytes.
enum class Charset { AL32UTF8, ZHS16GBK };

// What the functions of one connection share.
struct FunctionContext {
    SequenceStore *sequences = nullptr;
    Charset charset = Charset::AL32UTF8;
    DateLanguage dateLanguage = DateLanguage::American; // ALTER SESSION SET NLS_DATE_LANGUAGE
    const LinguisticSort *sort = nullptr; // ALTER SESSION SET NLS_SORT; nullptr: BINARY
    Territory territory = Territory::America; // ALTER SESSION SET NLS_TERRITORY
};

// Registers on a connection the Oracle functions that statements use:
// nvl, trim, to_number, to_date, to_char, mod, ora_concat (for ||),
// ora_mul and ora_div (exact * and /), ora_decode (decode),
// ora_sysdate, ora_nextval, ora_samenextval (a row's later NEXTVAL), the
// column checks ora_check_varchar2, ora_check_number and ora_check_date,
// ora_round for the rounding of NUMBER(p,s) columns, and those of
// oravalues.h's lists: date
// arithmetic (ora_add, ora_sub), date, character, number, regular-expression
// and aggregate functions.
bool registerFunctions(sqlite3 *db, FunctionContext *context, QString &error);

// The character set of the connection a function runs for.
Charset charsetOf(sqlite3_context *ctx);
// The date language of that session.
DateLanguage dateLanguageOf(sqlite3_context *ctx);
// Its NLS_TERRITORY.
Territory territoryOf(sqlite3_context *ctx);
// Its NLS_SORT; nullptr for BINARY.
const LinguisticSort *sessionSortOf(sqlite3_context *ctx);

// Bytes of a UTF-8 text in the character set.
qint64 byteLength(const char *utf8, qint64 size, Charset charset);
// The text in the character set; a character it lacks is '?', as a client sees it.
QByteArray bytesIn(const QString &text, Charset charset);

// Text of a value as Oracle prints it: whole numbers without a decimal point.
QString valueText(sqlite3_value *value);

}
