#pragma once

#include <QString>

// The benchmark database (schema, reference data and bench_large.sql), made
// once in the build folder and reused by later runs.
QString LargeDatabaseFile();
