#pragma once

#include "platform/oradb/orasequences.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace OraDb {

// Adds to every column that "create table" or "alter table ... add" declares
// as VARCHAR2(n [BYTE|CHAR]), NUMBER[(p[,s])] or DATE a check that refuses,
// with Oracle's error, what Oracle would not store: a text longer than n
// bytes (in the connection's character set) or characters, text in a number
// or date, a number with more than p-s digits before the point. Triggers
// round NUMBER(p,s) columns to s places: their statements go into triggers,
// to be run after the table exists, or, when triggers is null (a script),
// into the text after the statement that creates the table.
QString addColumnChecks(const QString &sql, QStringList *triggers);


struct ScriptSequence {
    QString name;
    SequenceOptions options;
};

// Splits a schema script into its SQLite part (column checks added) and the
// sequences it creates with "create sequence NAME start with N" lines.
struct PreparedScript {
    QString sql;
    std::vector<ScriptSequence> sequences;
};
PreparedScript prepareScript(const QString &script);

}
