#pragma once

#include "hostschema.h"

#include <QSqlDatabase>
#include <QString>

// A fresh embedded database made from the schema, in memory or in a
// temporary file, plus the few rows a test adds with Add().
class TestDatabase {
public:
    explicit TestDatabase(HostSchema::Content content = HostSchema::Content::Empty, const QString &file = {});
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;
    ~TestDatabase();

    // Runs plain SQLite SQL (the schema dialect); aborts the test run on error.
    void Add(const QString &script);
    // First column of the first row of an Oracle query; "ERROR <message>" when it fails.
    QString Value(const QString &sql) const;

    QSqlDatabase db;

private:
    QString name;
};
