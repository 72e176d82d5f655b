#include "LargeDatabase.h"

#include "hostschema.h"
#include "oradb.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <cstdlib>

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
