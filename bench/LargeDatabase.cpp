/*
 * Provides the benchmark database in two forms: a Qt connection through the embedded driver and a
 * raw sqlite3 handle. Both get the path from LargeDatabaseFile, which makes sure of the file
 * first. Any failure to create or open it ends the process with status 1, so callers need no
 * check.
 */
#include "LargeDatabase.h"

#include "hostschema.h"
#include "platform/oradb/oradb.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oraschemafunctions.h"
#include "platform/oradb/orasequences.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

QSqlDatabase OpenLargeDatabase(const QString &connectionName)
{
    const QString file = LargeDatabaseFile();
    QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, connectionName);
    db.setDatabaseName(file);
    if (!db.open()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), qPrintable(db.lastError().text()));
        std::exit(1);
    }
    return db;
}

QString LargeDatabaseFile()
{
    const QString file = QStringLiteral(BENCH_DATA_DIR "/bench-large.db");
    if (!QFileInfo::exists(file)) std::fprintf(stderr, "making %s ...\n", qPrintable(file));
    QString error;
    if (!HostSchema::createFile(file, HostSchema::Content::Large, &error)) {
        std::fprintf(stderr, "cannot make the benchmark database: %s\n", qPrintable(error));
        std::exit(1);
    }
    return file;
}

sqlite3 *RawLargeDatabase()
{
    // The initializer of the static runs once, on the first call; later calls return the same
    // handle.
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        if (sqlite3_open_v2(LargeDatabaseFile().toUtf8().constData(), &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot open the benchmark database raw: %s\n", sqlite3_errmsg(d));
            std::exit(1);
        }
        sqlite3_exec(d, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
        // A negative size counts KiB, not pages: 65536 KiB is 64 MiB.
        sqlite3_exec(d, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        // Static because the registered functions are given a pointer to this context and the
        // connection outlives the lambda.
        static OraDb::SequenceStore sequences;
        static OraDb::FunctionContext functions{&sequences};
        QString error;
        OraDb::registerFunctions(d, &functions, error);
        OraDb::registerSchemaFunctions(d, error);
        return d;
    }();
    return db;
}
