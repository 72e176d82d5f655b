#pragma once

#include "orafunctions.h"
#include "orasequences.h"
#include "oratranslator.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace OraDb {

// The rows of one executed statement, read completely so that no cursor
// stays open across "commit" or "rollback".
struct ResultSet {
    QSqlRecord record;
    QVariantList values; // row after row, record.count() values each
    int rowCount = 0;
    bool isSelect = false;

    const QVariant &value(int row, int field) const { return values.at(qsizetype(row) * record.count() + field); }
    int rowsAffected = -1;
};

// A prepared statement kept for reuse, with the record its rows have.
struct CachedStatement {
    sqlite3_stmt *stmt = nullptr;
    QSqlRecord record;
    std::vector<QMetaType> types;
    bool described = false;
};

class OraDriverPrivate {
public:
    ~OraDriverPrivate();

    const Translation &translation(const QString &oracleSql);
    bool execute(const Translation &t, const QVariantList &values, ResultSet &out, QString &error);
    bool execRaw(const char *sql, QString &error);
    bool inTransaction() const;
    bool commitPending(QString &error);
    void closeAll();
    void forgetStatements();

    sqlite3 *db = nullptr;
    SequenceStore sequences;
    FunctionContext functions{&sequences};
    QString readOnlyReason; // not empty: the file can only be read

private:
    CachedStatement *statement(const QString &sql, QString &error);
    void describe(CachedStatement &c, const Translation &t);
    bool runStatement(const Translation &t, const QVariantList &values, ResultSet &out, QString &error);

    QHash<QString, Translation> translations;
    QHash<QString, CachedStatement> statements;
};

}
