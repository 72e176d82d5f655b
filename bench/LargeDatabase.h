#pragma once

#include <QSqlDatabase>
#include <QString>

// The benchmark database (schema, reference data and bench_large.sql), made
// once in the build folder and reused by later runs.
QString LargeDatabaseFile();

// An open embedded connection to it; exits the benchmark when it cannot open.
QSqlDatabase OpenLargeDatabase(const QString &connectionName);
