#pragma once

#include <QSqlDriver>
#include <QSqlError>
#include <memory>

namespace OraDb {

class OraDriverPrivate;

// QSqlDriver for an SQLite file that accepts Oracle statements. Transactions
// behave as on Oracle: the first write opens one, only "commit" or
// "rollback" (or the QSqlDatabase calls) end it, DDL commits around itself.
// Connect options: BUSY_TIMEOUT=<ms> sets how long a writer waits for another
// connection's lock (default 30000); CACHE_KIB=<KiB> the connection's page
// cache (default 65536); CHARSET=AL32UTF8 (default) or ZHS16GBK is
// the server's character set, in which VARCHAR2(n) and VARCHAR2(n BYTE)
// count bytes (VARCHAR2(n CHAR) counts characters).
class OraDriver : public QSqlDriver {
    Q_OBJECT
public:
    explicit OraDriver(QObject *parent = nullptr);
    ~OraDriver() override;

    bool hasFeature(DriverFeature f) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connOpts) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QVariant handle() const override;

    bool runScript(const QString &script, QString &error);
    OraDriverPrivate *impl() const { return d.get(); }

private:
    bool fail(const QString &text, QSqlError::ErrorType type);

    std::unique_ptr<OraDriverPrivate> d;
};

}
