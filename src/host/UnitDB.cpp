/*
 * Ties the two service queries to the host's connection and keeps that connection bound to its
 * alias until the module is destroyed.
 */
#include "host/UnitDB.h"

#include "platform/data/DatabaseAlias.h"
#include "host/HisErrors.h"

TfrmDB::~TfrmDB()
{
    // Both queries let go of the connection before its alias is unbound.
    qryGeneral = QSqlQuery();
    QueryTEMP = QSqlQuery();
    // DBHis stays invalid when AttachHandle threw on its checks, so nothing is unbound then.
    if (DBHis.isValid()) DatabaseAlias::unbind(ConnectionName);
}

void TfrmDB::AttachHandle(const QSqlDatabase *handle)
{
    if (!handle) throw EDatabaseError(QStringLiteral("没有数据库连接 (the host passed no database handle)"));
    if (!handle->isValid() || !handle->isOpen())
        throw EDatabaseError(QStringLiteral("数据库连接未打开 (the host's database connection is not open)"));
    DBHis = *handle;
    qryGeneral = QSqlQuery(DBHis);
    QueryTEMP = QSqlQuery(DBHis);
    DatabaseAlias::bind(ConnectionName, DBHis);
}
