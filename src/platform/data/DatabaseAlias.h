#pragma once

#include <QSqlDatabase>
#include <QString>

// Components name their connection by an alias ("His_DB"), compared without
// regard to letter case, the way the host's database components do; the data
// module binds the alias to the host's open connection for one call.
namespace DatabaseAlias {

void bind(const QString &alias, const QSqlDatabase &db);
void unbind(const QString &alias);
// The connection bound to the alias; an invalid QSqlDatabase when none is.
QSqlDatabase resolve(const QString &alias);

}
