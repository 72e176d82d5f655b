#pragma once

#include <QSqlDatabase>
#include <QString>

// Creates the host schema, the plug-in's own tables and the views in an
// embedded database, with the demo data or the large benchmark data.
namespace HostSchema {

enum class Content { Empty, Demo, Large };

bool create(const QSqlDatabase &db, Content content, QString *error);

// Opens FILE under the given connection name, creating it with the demo data
// when it does not exist yet.
bool openDemoFile(const QString &file, const QString &connectionName, QString *error);

}
