#include "LargeDatabase.h"

#include "hostschema.h"
#include "oradb.h"

#include <QFile>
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
    OraDb::registerDriver();
    if (QFileInfo::exists(file)) return file;
    std::fprintf(stderr, "making %s ...\n", qPrintable(file));
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral(".seq"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("bench-make"));
        db.setDatabaseName(partial);
        QString error;
        if (!db.open() || !HostSchema::create(db, HostSchema::Content::Large, &error)) {
            std::fprintf(stderr, "cannot make the benchmark database: %s %s\n", qPrintable(error), qPrintable(db.lastError().text()));
            std::exit(1);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-make"));
    QFile::rename(partial + QStringLiteral(".seq"), file + QStringLiteral(".seq"));
    QFile::rename(partial, file);
    return file;
}
