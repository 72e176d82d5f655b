#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// What SQLite would take but Oracle refuses is refused as Oracle refuses it,
// so that a statement that runs here runs on the server: SQLite's own
// statements, functions, operators and quotes, LIMIT, a SELECT without FROM.
// Oracle's forms that the embedded database lacks are refused by name.
bool checkOracleDialect(const Nodes &nodes, QString &error);

}
