#pragma once

#include <QSqlDatabase>
#include <QString>

// Creates the host schema, the plug-in's own tables and the views in an
// embedded database, with the demo data or the large benchmark data.
namespace HostSchema {

enum class Content { Empty, Demo, Large };

bool create(const QSqlDatabase &db, Content content, QString *error);

// Makes FILE with the given content unless it exists; the demo's dates are
// moved so that its last day is today. The database is built
// under a temporary name and renamed into place while a side lock is held, so
// a concurrent creator finds the finished file and nothing else is removed.
bool createFile(const QString &file, Content content, QString *error);

// Opens FILE under the given connection name, creating it with the demo data
// when it does not exist yet.
bool openDemoFile(const QString &file, const QString &connectionName, QString *error);

}
