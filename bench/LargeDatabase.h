#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

// The benchmark database (schema, reference data and bench_large.sql), made
// once in the build folder and reused by later runs.
QString LargeDatabaseFile();

// An open embedded connection to it; exits the benchmark when it cannot open.
QSqlDatabase OpenLargeDatabase(const QString &connectionName);

// A raw sqlite3 connection to it, set up as the embedded driver sets up its
// own (page cache, case-sensitive LIKE, the driver's functions), so that a
// benchmark against it compares code against code. Open until the process ends.
sqlite3 *RawLargeDatabase();
