#pragma once

#include "orasequences.h"
#include "oratranslator.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace OraDb {

// The rows of one executed statement, read completely so that no cursor
// stays open across "commit" or "rollback".
struct ResultSet {
    QSqlRecord record;
    QList<QVariantList> rows;
    bool isSelect = false;
    int rowsAffected = -1;
};

class OraDriverPrivate {
public:
    ~OraDriverPrivate();

    const Translation &translation(const QString &oracleSql);
    bool execute(const Translation &t, const QVariantList &values, ResultSet &out, QString &error);
    bool execRaw(const char *sql, QString &error);
    bool inTransaction() const;
    void closeAll();

    sqlite3 *db = nullptr;
    SequenceStore sequences;

private:
    sqlite3_stmt *statement(const QString &sql, QString &error);
    bool runStatement(const Translation &t, const QVariantList &values, ResultSet &out, QString &error);
    bool commitPending(QString &error);

    QHash<QString, Translation> translations;
    QHash<QString, sqlite3_stmt *> statements;
};

}
