#pragma once

#include <QHash>
#include <QString>
#include <optional>

struct sqlite3;

namespace OraDb {

// Oracle sequences. They live in a file of their own beside the database
// ("<file>.seq") and every draw commits there at once, so a value is never
// handed out twice: not after a rollback of the caller's transaction, and
// not to another process, even while this connection holds its write lock.
class SequenceStore {
public:
    SequenceStore() = default;
    SequenceStore(const SequenceStore &) = delete;
    SequenceStore &operator=(const SequenceStore &) = delete;
    ~SequenceStore();

    bool open(const QString &databaseFile, int busyTimeoutMs, QString &error);
    bool create(const QString &name, qint64 start, qint64 increment, QString &error);
    bool drop(const QString &name, QString &error);
    std::optional<qint64> next(const QString &name, QString &error);
    // The value this connection drew last from the sequence, if any.
    std::optional<qint64> lastDrawn(const QString &name) const;

    static QString fileFor(const QString &databaseFile);

private:
    bool exec(const char *sql, QString &error);

    sqlite3 *db = nullptr;
    QHash<QString, qint64> drawn; // by upper-case name
};

}
