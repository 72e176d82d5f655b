#pragma once

#include "platform/oradb/oratokens.h"

namespace OraDb {

// The SQLite text of rewritten nodes; decode and nvl2 become lazy CASE expressions.
void emitSql(const Nodes &nodes, QString &out, QString &error);

}
