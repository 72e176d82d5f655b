#pragma once

#include "oradriver_p.h"

#include <QSqlResult>

namespace OraDb {

class OraDriver;

// Runs one Oracle statement through its cached SQLite translation and holds
// the rows it returned.
class OraResult : public QSqlResult {
public:
    explicit OraResult(const OraDriver *driver);

protected:
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    QVariant data(int field) override;
    bool isNull(int field) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    bool run(const QVariantList &values);
    OraDriverPrivate *impl() const;

    QString statement;
    ResultSet result;
};

}
