#pragma once

#include <QString>
#include <vector>

namespace OraDb {

// Adds to every "create table" a check per VARCHAR2(n) column, so a value
// longer than n characters fails its statement as it does on Oracle.
QString addWidthChecks(const QString &sql);

// The Oracle message for a failed width check, or the message unchanged.
QString oracleMessage(const QString &sqliteMessage);

struct ScriptSequence {
    QString name;
    qint64 start = 1;
    qint64 increment = 1;
};

// Splits a schema script into its SQLite part (width checks added) and the
// sequences it creates with "create sequence NAME start with N" lines.
struct PreparedScript {
    QString sql;
    std::vector<ScriptSequence> sequences;
};
PreparedScript prepareScript(const QString &script);

}
