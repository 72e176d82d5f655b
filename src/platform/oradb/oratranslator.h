#pragma once

#include "platform/oradb/oradatenames.h"
#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/oraorder.h"
#include "platform/oradb/orasequences.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace OraDb {

struct LinguisticSort;

// The SQLite form of one Oracle statement, or what the driver must do instead.
struct Translation {
    enum Kind { Statement, Commit, Rollback, ReadOnlyTransaction, CreateSequence, DropSequence, SetSession };
    Kind kind = Statement;
    QString sql;               // SQLite text, for Statement
    bool ddl = false;          // Oracle commits before and after DDL
    QStringList after;         // SQLite statements that complete the DDL
    QSet<QString> quotedNames; // double-quoted names: their columns keep the letter case written
    int hiddenColumns = 0;     // trailing result columns that only sort the rows
    QString sequence;          // for CreateSequence / DropSequence
    SequenceOptions sequenceOptions;
    std::optional<DateLanguage> dateLanguage; // for SetSession: the session's new one, if it changes
    std::optional<const LinguisticSort *> sort; // NLS_SORT: nullptr for BINARY
    std::optional<Territory> territory;
    QString error;             // not empty: the statement cannot be translated
    quint64 comparedParameters = 0; // bits of the parameters that compare as numbers when bound to numbers
    quint64 numberColumnParameters = 0; // bits of those compared with a NUMBER column: a text bound there must read as a number
    quint64 exactColumns = 0;  // bits of the result columns that give a number past a double's digits as its text

    bool ok() const { return error.isEmpty(); }
};

// numberParameters: bits of the parameters (the first written is bit 0)
// bound to numbers, which compare as number literals do. columns: the
// database's column types, where known. order: how the connection sorts texts.
Translation translate(const QString &oracleSql, quint64 numberParameters = 0, const ColumnTypes &columns = {},
                      TextOrder order = TextOrder::Utf8);

}
