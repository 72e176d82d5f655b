/*
 * Stores sequences in an SQLite file of their own beside the database, so a drawn number stays
 * used even when the main connection rolls back. The store works with two connections: db, which
 * it opens and closes, and main, which it borrows and which is null for a memory database. next()
 * draws from db and notes the value in drawn; recordMarks() later copies those values into a marks
 * table through main. open() compares the marks with the sequence file and moves lagging sequences
 * forward. next(), create() and drop() need a successful open() first.
 */
#include "platform/oradb/orasequences.h"

#include <QFileInfo>
#include <limits>
#include <sqlite3.h>

namespace OraDb {

namespace {

QString messageOf(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

bool isMemory(const QString &file)
{
    // An empty name makes SQLite open a private temporary database, so it counts as memory too;
    // the prefix test also covers names with parameters, such as file::memory:?cache=shared.
    return file.isEmpty() || file == QLatin1StringView(":memory:") || file.startsWith(QLatin1StringView("file::memory:"));
}

// Finalizes on every way out of a function; a statement that failed to prepare is null, which
// sqlite3_finalize accepts.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void bindName(sqlite3_stmt *s, int i, const QString &name)
{
    // Trimmed and upper case is the form in which names are stored, and drawn uses it for its keys
    // too. SQLITE_TRANSIENT makes SQLite copy the text, as n is gone on return.
    const QByteArray n = name.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(s, i, n.constData(), int(n.size()), SQLITE_TRANSIENT);
}

// Whether the next value lies past the sequence's bound.
#define kBeyond "(increment > 0 AND next_value > max_value OR increment < 0 AND next_value < min_value)"

// Files made before sequences had bounds get Oracle's defaults.
bool addBounds(sqlite3 *db, QString &error)
{
    Statement s;
    // cycle is added last, so once it is there the other two columns are as well.
    sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info('sequences') WHERE name = 'cycle'", -1, &s.stmt, nullptr);
    if (sqlite3_step(s.stmt) == SQLITE_ROW) return true;
    const char *sql = "ALTER TABLE sequences ADD COLUMN min_value INTEGER NOT NULL DEFAULT -9223372036854775808;"
                      "ALTER TABLE sequences ADD COLUMN max_value INTEGER NOT NULL DEFAULT 9223372036854775807;"
                      "ALTER TABLE sequences ADD COLUMN cycle INTEGER NOT NULL DEFAULT 0;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = messageOf(db);
    return false;
}

bool hasMarks(sqlite3 *main)
{
    Statement s;
    sqlite3_prepare_v2(main, "SELECT 1 FROM sqlite_master WHERE name = 'ORA$SEQUENCE_MARKS'", -1, &s.stmt, nullptr);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

}

SequenceStore::~SequenceStore()
{
    close();
}

void SequenceStore::close()
{
    // main is only forgotten, since the store does not own it. Draws not yet written by
    // recordMarks() are forgotten as well.
    sqlite3_close_v2(db);
    db = nullptr;
    main = nullptr;
    drawn.clear();
    unrecorded = false;
}

QString SequenceStore::fileFor(const QString &databaseFile)
{
    return isMemory(databaseFile) ? QStringLiteral(":memory:") : databaseFile + QLatin1StringView(".seq");
}

bool SequenceStore::failWithFile(const QString &what, QString &error) const
{
    // Callers may pass error as what too: the message is complete before it is assigned.
    error = QStringLiteral("sequence file %1: %2").arg(file, what);
    return false;
}

bool SequenceStore::open(const QString &databaseFile, sqlite3 *database, bool readOnly, int busyTimeoutMs, QString &error)
{
    close();
    file = fileFor(databaseFile);
    const bool memory = isMemory(databaseFile);
    main = memory ? nullptr : database;
    const bool recorded = main && hasMarks(main);
    // The marks table shows that the database has had sequences, so a missing file is then an
    // error; starting an empty one would hand out used values again.
    if (!memory && !QFileInfo::exists(file)) {
        if (recorded)
            return failWithFile(QStringLiteral("missing; it holds the next value of every sequence and belongs beside the database"), error);
        if (readOnly) file = QStringLiteral(":memory:"); // no sequences to draw from
    }
    const bool writable = !readOnly || file == QLatin1StringView(":memory:");
    const int flags = (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
        return failWithFile(messageOf(db), error);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite falls back to read-only when a file is write-protected and still reports success, so
    // this is asked here rather than found out at the first draw.
    if (writable && sqlite3_db_readonly(db, "main") == 1)
        return failWithFile(QStringLiteral("read-only, so no sequence value can be drawn"), error);
    // A draw must survive a crash: a value lost from the file would be handed out again.
    if (!exec("PRAGMA synchronous=FULL", error)) return failWithFile(error, error);
    // A new file starts with these three columns as well and gets the rest from addBounds(), so
    // old and new files end up alike.
    if (writable && !exec("CREATE TABLE IF NOT EXISTS sequences(name TEXT PRIMARY KEY, next_value INTEGER NOT NULL,"
                          " increment INTEGER NOT NULL)", error))
        return failWithFile(error, error);
    if (writable && !addBounds(db, error)) return failWithFile(error, error);
    return !recorded || readOnly || catchUpWithMarks(error);
}

// A sequence file restored from an older copy would hand out values the database already holds.
bool SequenceStore::catchUpWithMarks(QString &error)
{
    Statement marks;
    if (sqlite3_prepare_v2(main, "SELECT NAME, LAST_VALUE, INCREMENT FROM \"ORA$SEQUENCE_MARKS\"", -1, &marks.stmt, nullptr) != SQLITE_OK)
        return failWithFile(messageOf(main), error);
    // Only a store behind its marks is written: every connection opened catches up, and
    // connections opened side by side would otherwise wait for each other's write lock.
    Statement ahead;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sequences WHERE name = ?1 AND (next_value - ?2) * increment > 0", -1, &ahead.stmt, nullptr);
    while (sqlite3_step(marks.stmt) == SQLITE_ROW) {
        sqlite3_reset(ahead.stmt);
        sqlite3_bind_value(ahead.stmt, 1, sqlite3_column_value(marks.stmt, 0));
        sqlite3_bind_int64(ahead.stmt, 2, sqlite3_column_int64(marks.stmt, 1));
        if (sqlite3_step(ahead.stmt) == SQLITE_ROW) continue;
        Statement s;
        // With increment 5, mark 40 and next value 30, (30 - 40) * 5 is negative and the next
        // value becomes 45; multiplying by the increment lets the same test serve descending
        // sequences. A sequence missing from the file is inserted. The WHERE repeats the test
        // above because another connection may have drawn in between.
        sqlite3_prepare_v2(db, "INSERT INTO sequences(name, next_value, increment) VALUES (?1, ?2 + ?3, ?3)"
                               " ON CONFLICT(name) DO UPDATE SET next_value = ?2 + increment"
                               " WHERE (next_value - ?2) * increment <= 0", -1, &s.stmt, nullptr);
        sqlite3_bind_value(s.stmt, 1, sqlite3_column_value(marks.stmt, 0));
        sqlite3_bind_int64(s.stmt, 2, sqlite3_column_int64(marks.stmt, 1));
        sqlite3_bind_int64(s.stmt, 3, sqlite3_column_int64(marks.stmt, 2));
        if (sqlite3_step(s.stmt) != SQLITE_DONE) return failWithFile(messageOf(db), error);
    }
    return true;
}

bool SequenceStore::exec(const char *sql, QString &error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = messageOf(db);
    return false;
}

// A mark holds the last value drawn. create() passes start - increment, so a sequence from 1 by 1
// gets mark 0, from which a catch-up leads to 0 + 1, its start.
bool SequenceStore::writeMark(const QString &name, qint64 value, qint64 increment, QString &error)
{
    if (!main) return true;
    if (sqlite3_exec(main, "CREATE TABLE IF NOT EXISTS \"ORA$SEQUENCE_MARKS\"(NAME TEXT PRIMARY KEY,"
                           " LAST_VALUE INTEGER NOT NULL, INCREMENT INTEGER NOT NULL)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = messageOf(main);
        return false;
    }
    // Another connection may have recorded a later value already.
    Statement s;
    // A stored mark of 12 with increment 1 is kept when 10 arrives, as (10 - 12) * 1 is not
    // positive; the step still ends in SQLITE_DONE.
    sqlite3_prepare_v2(main, "INSERT INTO \"ORA$SEQUENCE_MARKS\"(NAME, LAST_VALUE, INCREMENT) VALUES (?1, ?2, ?3)"
                             " ON CONFLICT(NAME) DO UPDATE SET LAST_VALUE = ?2, INCREMENT = ?3"
                             " WHERE (?2 - LAST_VALUE) * ?3 > 0", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    sqlite3_bind_int64(s.stmt, 2, value);
    sqlite3_bind_int64(s.stmt, 3, increment);
    if (sqlite3_step(s.stmt) == SQLITE_DONE) return true;
    error = messageOf(main);
    return false;
}

bool SequenceStore::recordMarks(QString &error)
{
    if (!unrecorded) return true;
    // A failed write leaves unrecorded set, so a later call tries all the values again.
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        if (!writeMark(it.key(), it->value, it->increment, error)) return false;
    unrecorded = false;
    return true;
}

bool SequenceStore::create(const QString &name, const SequenceOptions &options, QString &error)
{
    // An increment of 0 counts as 1. Left-out bounds follow the direction: ascending runs from 1
    // up to the largest qint64, descending from -1 down to the smallest, and a left-out start is
    // the end it counts from.
    const qint64 increment = options.increment == 0 ? 1 : options.increment;
    const qint64 low = options.minValue.value_or(increment > 0 ? 1 : std::numeric_limits<qint64>::min());
    const qint64 high = options.maxValue.value_or(increment > 0 ? std::numeric_limits<qint64>::max() : -1);
    const qint64 start = options.startGiven ? options.start : increment > 0 ? low : high;
    if (low >= high) { error = QStringLiteral("ORA-04021: MINVALUE must be less than MAXVALUE"); return false; }
    if (start < low) { error = QStringLiteral("ORA-04006: START WITH cannot be less than MINVALUE"); return false; }
    if (start > high) { error = QStringLiteral("ORA-04008: START WITH cannot be more than MAXVALUE"); return false; }
    Statement s;
    sqlite3_prepare_v2(db, "INSERT INTO sequences(name, next_value, increment, min_value, max_value, cycle)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    sqlite3_bind_int64(s.stmt, 2, start);
    sqlite3_bind_int64(s.stmt, 3, increment);
    sqlite3_bind_int64(s.stmt, 4, low);
    sqlite3_bind_int64(s.stmt, 5, high);
    sqlite3_bind_int(s.stmt, 6, options.cycle);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_CONSTRAINT) {
        error = QStringLiteral("ORA-00955: name is already used by an existing object: ") + name;
        return false;
    }
    if (rc != SQLITE_DONE) return failWithFile(messageOf(db), error);
    // The mark tells a later open that this database needs its sequence file.
    return writeMark(name, start - increment, increment, error);
}

bool SequenceStore::drop(const QString &name, QString &error)
{
    Statement s;
    sqlite3_prepare_v2(db, "DELETE FROM sequences WHERE name = ?1", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) return failWithFile(messageOf(db), error);
    if (sqlite3_changes(db) == 0) { error = QStringLiteral("ORA-02289: sequence does not exist: ") + name; return false; }
    // Otherwise recordMarks() could write the mark again, and the next open would bring the
    // sequence back from it. The mark itself is deleted below for the same reason.
    drawn.remove(name.trimmed().toUpper());
    if (!main || !hasMarks(main)) return true;
    Statement mark;
    sqlite3_prepare_v2(main, "DELETE FROM \"ORA$SEQUENCE_MARKS\" WHERE NAME = ?1", -1, &mark.stmt, nullptr);
    bindName(mark.stmt, 1, name);
    if (sqlite3_step(mark.stmt) == SQLITE_DONE) return true;
    error = messageOf(main);
    return false;
}

std::optional<qint64> SequenceStore::lastDrawn(const QString &name) const
{
    // Knows just the draws made through this store since it was opened, not those of other
    // connections.
    const auto it = drawn.constFind(name.trimmed().toUpper());
    if (it == drawn.cend()) return std::nullopt;
    return it->value;
}

bool SequenceStore::exists(const QString &name) const
{
    Statement s;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sequences WHERE name = ?1", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

QString SequenceStore::exhausted(const QString &name) const
{
    Statement s;
    sqlite3_prepare_v2(db, "SELECT increment > 0 FROM sequences WHERE name = ?1", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    const bool ascending = sqlite3_step(s.stmt) == SQLITE_ROW && sqlite3_column_int(s.stmt, 0);
    return QStringLiteral("ORA-08004: sequence %1.NEXTVAL %2 and cannot be instantiated")
        .arg(name.trimmed().toUpper(), ascending ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE"));
}

std::optional<qint64> SequenceStore::next(const QString &name, QString &error)
{
    // Past its bound a sequence starts again from the other one when it cycles, and refuses otherwise.
    Statement s;
    // With bounds 1 to 3, increment 1 and cycle set, drawing 3 leaves next_value at 4; the next
    // draw finds 4 > 3, takes 1 and stores 1 + 1. RETURNING sees the stored 2 and gives 2 - 1 = 1.
    // Doing it all in one UPDATE keeps two connections from drawing the same value.
    sqlite3_prepare_v2(db, "UPDATE sequences SET next_value = (CASE WHEN " kBeyond " THEN CASE WHEN increment > 0"
                           " THEN min_value ELSE max_value END ELSE next_value END) + increment"
                           " WHERE name = ?1 AND (cycle OR NOT " kBeyond ")"
                           " RETURNING next_value - increment, increment", -1, &s.stmt, nullptr);
    bindName(s.stmt, 1, name);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const Drawn value{sqlite3_column_int64(s.stmt, 0), sqlite3_column_int64(s.stmt, 1)};
        sqlite3_step(s.stmt);
        drawn.insert(name.trimmed().toUpper(), value);
        unrecorded = true;
        return value.value;
    }
    // No row means that the name is unknown or that the WHERE refused an exhausted sequence;
    // exists() tells which.
    if (rc == SQLITE_DONE) error = exists(name) ? exhausted(name) : QStringLiteral("ORA-02289: sequence does not exist: ") + name;
    else failWithFile(messageOf(db), error);
    return std::nullopt;
}

}
