/*
 * Keeps one process-wide map from upper-cased alias to connection; binding an alias again replaces
 * its connection, and unbinding an unknown one does nothing.
 */
#include "platform/data/DatabaseAlias.h"

#include <QHash>

namespace DatabaseAlias {

namespace {

QHash<QString, QSqlDatabase> &aliases()
{
    static QHash<QString, QSqlDatabase> map;
    return map;
}

}

void bind(const QString &alias, const QSqlDatabase &db)
{
    aliases().insert(alias.toUpper(), db);
}

void unbind(const QString &alias)
{
    aliases().remove(alias.toUpper());
}

QSqlDatabase resolve(const QString &alias)
{
    return aliases().value(alias.toUpper());
}

}
