#include "orasequences.h"

#include <sqlite3.h>

namespace OraDb {

namespace {

QString messageOf(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

bool isMemory(const QString &file)
{
    return file.isEmpty() || file == QLatin1StringView(":memory:") || file.startsWith(QLatin1StringView("file::memory:"));
}

struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}

SequenceStore::~SequenceStore()
{
    sqlite3_close_v2(db);
}

QString SequenceStore::fileFor(const QString &databaseFile)
{
    return isMemory(databaseFile) ? QStringLiteral(":memory:") : databaseFile + QLatin1StringView(".seq");
}

bool SequenceStore::open(const QString &databaseFile, int busyTimeoutMs, QString &error)
{
    if (sqlite3_open_v2(fileFor(databaseFile).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        error = QStringLiteral("cannot open the sequence store: ") + messageOf(db);
        return false;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A draw must survive a crash: a value lost from the file would be handed out again.
    return exec("PRAGMA synchronous=FULL", error)
        && exec("CREATE TABLE IF NOT EXISTS sequences(name TEXT PRIMARY KEY, next_value INTEGER NOT NULL,"
                " increment INTEGER NOT NULL)", error);
}

bool SequenceStore::exec(const char *sql, QString &error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = messageOf(db);
    return false;
}

bool SequenceStore::create(const QString &name, qint64 start, qint64 increment, QString &error)
{
    Statement s;
    sqlite3_prepare_v2(db, "INSERT INTO sequences(name, next_value, increment) VALUES (upper(?1), ?2, ?3)", -1, &s.stmt, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(s.stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.stmt, 2, start);
    sqlite3_bind_int64(s.stmt, 3, increment == 0 ? 1 : increment);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) return true;
    error = rc == SQLITE_CONSTRAINT ? QStringLiteral("ORA-00955: name is already used by an existing object: ") + name
                                    : messageOf(db);
    return false;
}

bool SequenceStore::drop(const QString &name, QString &error)
{
    Statement s;
    sqlite3_prepare_v2(db, "DELETE FROM sequences WHERE name = upper(?1)", -1, &s.stmt, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(s.stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) { error = messageOf(db); return false; }
    if (sqlite3_changes(db) == 0) { error = QStringLiteral("ORA-02289: sequence does not exist: ") + name; return false; }
    return true;
}

std::optional<qint64> SequenceStore::lastDrawn(const QString &name) const
{
    const auto it = drawn.constFind(name.trimmed().toUpper());
    if (it == drawn.cend()) return std::nullopt;
    return *it;
}

std::optional<qint64> SequenceStore::next(const QString &name, QString &error)
{
    Statement s;
    sqlite3_prepare_v2(db, "UPDATE sequences SET next_value = next_value + increment WHERE name = upper(?1)"
                           " RETURNING next_value - increment", -1, &s.stmt, nullptr);
    const QByteArray n = name.trimmed().toUtf8();
    sqlite3_bind_text(s.stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const qint64 value = sqlite3_column_int64(s.stmt, 0);
        sqlite3_step(s.stmt);
        drawn.insert(QString::fromUtf8(n).toUpper(), value);
        return value;
    }
    error = rc == SQLITE_DONE ? QStringLiteral("ORA-02289: sequence does not exist: ") + name : messageOf(db);
    return std::nullopt;
}

}
