#pragma once

#include "controls/QueryOption.h"

#include <QString>
#include <QStringList>
#include <optional>

// What a lookup statement is built from: the edit's options and its current modes.
struct LookupSettings {
    const TQueryOption &Option;
    TSRMValue InputField = svBM;
    TPPFXValue Match = pvXHPP;
    TDBTValue Dialect = dvOracle;
    QString OrderField;
};

// A statement with the one value bound to every :BM0000 in it.
struct LookupStatement {
    QString Sql;
    QString Pattern;
};

// Without spaces and control characters at either end (other white space stays).
QString TrimmedText(const QString &text);
// Trimmed, and only A-Z lower-cased, as the code columns hold them.
QString LookupSearchText(const QString &typed);
// True for the empty text too.
bool IsAllDigits(const QString &text);
// "%", then every character followed by "%": "ab" gives "%a%b%".
QString SpreadPattern(const QString &text);
// The column the text is matched against; pinyin for svALL.
QString InputColumn(const TQueryOption &option, TSRMValue field);
// A FieldList column name without its table alias ("t.ICD900" gives "ICD900").
QString StripTablePrefix(const QString &name);
// The columns fetched, in the order ResultList takes them; nothing when
// FieldNumber asks for more column groups than FieldList has.
std::optional<QStringList> LookupSelectColumns(const TQueryOption &option);

// The hint window's query for the text typed into it.
std::optional<LookupStatement> WindowQuery(const LookupSettings &settings, const QString &typed);
// The query that looks the edit's own text up on Enter: always ordered, always limited.
std::optional<LookupStatement> DirectQuery(const LookupSettings &settings, const QString &typed);
