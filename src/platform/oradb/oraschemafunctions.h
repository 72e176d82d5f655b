#pragma once

#include <QString>

struct sqlite3;

namespace OraDb {

// Adds the functions given to registerFunction to a new connection.
bool registerSchemaFunctions(sqlite3 *db, QString &error);

}
