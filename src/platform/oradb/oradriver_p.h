#pragma once

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/orasequences.h"
#include "platform/oradb/oratranslator.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace OraDb {

// An Oracle statement with its translation and, once run, its compiled
// SQLite statement and the record of its rows; kept for reuse by its text.
struct PreparedStatement {
    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;
    ~PreparedStatement();

    QString oracleSql; // as written, for the place of a syntax error
    Translation translation;
    sqlite3_stmt *stmt = nullptr;
    quint64 generation = 0; // of the schema the statement was compiled in
    QSqlRecord record;
    std::vector<QMetaType> types;
    bool described = false;
    bool busy = false; // a forward-only result is still reading its rows
    quint64 numberParameters = 0; // those of translation.comparedParameters that were bound to numbers
    TextOrder order = TextOrder::Utf8; // how the session sorted texts when it was translated
};
using PreparedPtr = std::shared_ptr<PreparedStatement>;

class OraDriverPrivate {
public:
    ~OraDriverPrivate();

    // The statement for the text, from the cache; a private one while the
    // cached one is busy. numberParameters: see translate().
    PreparedPtr prepared(const QString &oracleSql, quint64 numberParameters = 0);
    // Runs the statement with the values. A query stops at its first row
    // (rc SQLITE_ROW), which the caller reads from p.stmt, steps on and resets.
    bool start(PreparedStatement &p, const QVariantList &values, int &rc, QString &error);
    bool execRaw(const char *sql, QString &error);
    QString errorMessage() const; // of the last failed call, as Oracle words it
    bool inTransaction() const;
    bool commitPending(QString &error);
    bool beginWriting(QString &error); // a transaction that may change the database
    void closeAll();
    void forgetStatements();

    sqlite3 *db = nullptr;
    SequenceStore sequences;
    FunctionContext functions{&sequences};
    QString readOnlyReason; // not empty: the file can only be read
    bool readOnlyTransaction = false; // the open transaction began with SET TRANSACTION READ ONLY
    bool noStatementYet = false; // the open transaction began with QSqlDatabase::transaction(), no statement since

    TextOrder textOrder() const // how the session sorts texts now
    {
        return functions.sort ? TextOrder::Linguistic : functions.charset == Charset::ZHS16GBK ? TextOrder::Gbk : TextOrder::Utf8;
    }

private:
    bool runCommand(const Translation &t, QString &error);
    bool beginReadOnly(QString &error);
    bool compile(PreparedStatement &p, QString &error);
    void describe(PreparedStatement &p);

    QHash<QString, PreparedPtr> cache;
    std::optional<ColumnTypes> columns; // read again after a change of the schema
    quint64 generation = 1; // grows with every change of the schema
};

}
