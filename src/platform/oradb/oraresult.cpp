#include "oraresult.h"

#include "oradriver.h"

#include <QSqlError>

namespace OraDb {

OraResult::OraResult(const OraDriver *driver) : QSqlResult(driver) {}

OraDriverPrivate *OraResult::impl() const
{
    return static_cast<const OraDriver *>(driver())->impl();
}

bool OraResult::reset(const QString &query)
{
    statement = query;
    return run({});
}

bool OraResult::prepare(const QString &query)
{
    statement = query;
    result = ResultSet();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    return true;
}

bool OraResult::exec()
{
    return run(boundValues());
}

bool OraResult::run(const QVariantList &values)
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!driver() || !driver()->isOpen()) {
        setLastError(QSqlError(QString(), QStringLiteral("ORA-03114: not connected to the database"), QSqlError::ConnectionError));
        return false;
    }
    QString error;
    OraDriverPrivate *d = impl();
    if (!d->execute(d->translation(statement), values, result, error)) {
        result = ResultSet();
        setLastError(QSqlError(QString(), error, QSqlError::StatementError));
        return false;
    }
    setLastError(QSqlError());
    setSelect(result.isSelect);
    setActive(true);
    return true;
}

QVariant OraResult::data(int field)
{
    if (at() < 0 || at() >= result.rowCount || field < 0 || field >= result.record.count()) return {};
    return result.value(at(), field);
}

bool OraResult::isNull(int field)
{
    return data(field).isNull();
}

bool OraResult::fetch(int i)
{
    if (i < 0 || i >= result.rowCount) return false;
    setAt(i);
    return true;
}

bool OraResult::fetchFirst()
{
    return fetch(0);
}

bool OraResult::fetchLast()
{
    return fetch(result.rowCount - 1);
}

int OraResult::size()
{
    return result.isSelect ? result.rowCount : -1;
}

int OraResult::numRowsAffected()
{
    return result.rowsAffected;
}

QSqlRecord OraResult::record() const
{
    return result.record;
}

void OraResult::detachFromResultSet()
{
    result.values.clear();
    result.rowCount = 0;
}

}
