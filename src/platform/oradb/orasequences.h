#pragma once

#include <QHash>
#include <QString>
#include <optional>

struct sqlite3;

namespace OraDb {

// What CREATE SEQUENCE sets: an unset bound is Oracle's default (ascending
// from 1 without end, descending from -1 without end).
struct SequenceOptions {
    qint64 start = 1;
    qint64 increment = 1;
    std::optional<qint64> maxValue;
    std::optional<qint64> minValue;
    bool cycle = false;
    bool startGiven = false;
};

// Oracle sequences. They live in a file of their own beside the database
// ("<file>.seq") and every draw commits there at once, so a value is never
// handed out twice: not after a rollback of the caller's transaction, and
// not to another process, even while this connection holds its write lock.
//
// The database itself records, with every commit, the last value each
// sequence has handed out (a table ORA$SEQUENCE_MARKS), so a sequence file
// that is missing or older than the database is found when it is opened:
// a missing one is refused, an older one is moved past the recorded values.
class SequenceStore {
public:
    SequenceStore() = default;
    SequenceStore(const SequenceStore &) = delete;
    SequenceStore &operator=(const SequenceStore &) = delete;
    ~SequenceStore();

    // database is the open main connection of databaseFile.
    bool open(const QString &databaseFile, sqlite3 *database, bool readOnly, int busyTimeoutMs, QString &error);
    void close();
    bool create(const QString &name, const SequenceOptions &options, QString &error);
    bool drop(const QString &name, QString &error);
    std::optional<qint64> next(const QString &name, QString &error);
    // The value this connection drew last from the sequence, if any.
    std::optional<qint64> lastDrawn(const QString &name) const;
    // Records the values drawn so far in the database; run inside the transaction being committed.
    bool recordMarks(QString &error);

    static QString fileFor(const QString &databaseFile);

private:
    struct Drawn {
        qint64 value;
        qint64 increment;
    };

    bool exec(const char *sql, QString &error);
    bool failWithFile(const QString &what, QString &error) const;
    bool writeMark(const QString &name, qint64 value, qint64 increment, QString &error);
    bool catchUpWithMarks(QString &error);
    bool exists(const QString &name) const;
    QString exhausted(const QString &name) const; // ORA-08004 for the sequence

    sqlite3 *db = nullptr;
    sqlite3 *main = nullptr;
    QString file;
    QHash<QString, Drawn> drawn; // by upper-case name
    bool unrecorded = false;
};

}
