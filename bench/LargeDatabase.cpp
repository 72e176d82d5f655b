#include "LargeDatabase.h"

#include "hostschema.h"
#include "oradb.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <cstdlib>

QString LargeDatabaseFile()
{
    const QString file = QStringLiteral(BENCH_DATA_DIR "/bench-large.db");
    if (QFileInfo::exists(file)) return file;
    std::fprintf(stderr, "making %s ...\n", qPrintable(file));
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral(".seq"));
    {
        OraDb::registerDriver();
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
