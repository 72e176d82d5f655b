#include "platform/oradb/oradriver.h"

#include "platform/oradb/oracolumntypes.h"
#include "platform/oradb/orasortorder.h"
#include "platform/oradb/oradb.h"
#include "platform/oradb/oradriver_p.h"
#include "platform/oradb/oraerrors.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oraresult.h"
#include "platform/oradb/oraschemafunctions.h"
#include "platform/oradb/orascript.h"
#include "platform/oradb/oravalues.h"
#include "platform/files/SystemReason.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlError>
#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace OraDb {

namespace {

constexpr int kDefaultBusyTimeoutMs = 30000;
constexpr int kDefaultCacheKiB = 65536; // 64 MiB: a year's case list reads its tables without going to the file again
// Counts distinct SQL texts. When it is exceeded, prepared empties the whole cache instead of
// picking old entries.
constexpr qsizetype kCacheLimit = 512;

// Call it right after the failing call, because later calls on the same connection can replace
// SQLite's message.
QString lastMessage(sqlite3 *db) { return oracleMessage(QString::fromUtf8(sqlite3_errmsg(db))); }

// A syntax error near a token, with the line and column of that token in the
// statement as written: the same occurrence of it as SQLite's, counted in
// the text SQLite read (offset, in bytes, or -1).
QString withPlace(const QString &message, const QString &written, const QString &translated, int offset)
{
    static const QRegularExpression near(QStringLiteral(" near \"([^\"]+)\"$"));
    const auto m = near.match(message);
    if (!m.hasMatch()) return oracleSyntaxError(message, written, -1);
    if (offset < 0) return message;
    // The token as a whole word when it is one, so that "a" is not found inside "CAST".
    const QString token = QRegularExpression::escape(m.captured(1));
    const QRegularExpression find(token.front().isLetterOrNumber() ? QStringLiteral("\\b%1\\b").arg(token) : token,
                                  QRegularExpression::CaseInsensitiveOption);
    const qsizetype before = QString::fromUtf8(translated.toUtf8().left(offset)).size();
    qsizetype occurrence = 0;
    for (auto it = find.globalMatch(QStringView(translated).left(before)); it.hasNext(); it.next()) ++occurrence;
    qsizetype at = -1;
    for (auto it = find.globalMatch(written); it.hasNext() && occurrence >= 0; --occurrence) at = it.next().capturedStart();
    if (at < 0) return QString(message).remove(near); // a token the translation wrote
    const qsizetype lineStart = written.lastIndexOf(u'\n', at) + 1;
    return oracleSyntaxError(message, written, at)
        + QStringLiteral(" at line %1, column %2").arg(written.left(at).count(u'\n') + 1).arg(at - lineStart + 1);
}

// Whether a value bound where a NUMBER column is compared reads as a number, as Oracle reads a text there;
// SQLite would compare a text that is none as a text and find no row.
bool boundReadsAsNumber(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString) return true;
    const QString text = v.toString();
    return text.isEmpty() || readsAsNumber(text);
}

// Looks for fragments in a fixed order: VARCHAR2(20) gives a string, INTEGER a 64-bit integer,
// NUMBER(5) a double. SQLite has no declaration for an expression, and that null ends up as a
// string.
QMetaType typeOfDeclaration(const char *decl)
{
    const QByteArray d = QByteArray(decl ? decl : "").toUpper();
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB")) return QMetaType(QMetaType::QString);
    if (d.contains("INT")) return QMetaType(QMetaType::LongLong);
    if (d.contains("NUM") || d.contains("DEC") || d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return QMetaType(QMetaType::Double);
    if (d.contains("BLOB")) return QMetaType(QMetaType::QByteArray);
    return QMetaType(QMetaType::QString);
}

// i counts from 1, as SQLite does. Dates are formatted as text and passed through this function
// again.
bool bindValue(sqlite3_stmt *s, int i, const QVariant &v)
{
    if (v.isNull()) return sqlite3_bind_null(s, i) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::Char:
        return sqlite3_bind_int64(s, i, v.toLongLong()) == SQLITE_OK;
    case QMetaType::ULongLong: case QMetaType::ULong:
        return sqlite3_bind_int64(s, i, qint64(v.toULongLong())) == SQLITE_OK;
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole number goes in as an integer, so 3.0 is stored as 3. The limit stays below 2^63,
        // about 9.22e18, where the cast would overflow; NaN and infinity fail the test and are
        // bound as doubles.
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return sqlite3_bind_int64(s, i, qint64(d)) == SQLITE_OK;
        return sqlite3_bind_double(s, i, d) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because b is gone when
        // this block ends.
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate:
        // The time part gives a date the same layout as a QDateTime, such as '2023-01-05
        // 00:00:00', so the two compare and sort correctly as text.
        return bindValue(s, i, v.toDate().startOfDay().toString(QLatin1StringView("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDateTime:
        return bindValue(s, i, v.toDateTime().toString(QLatin1StringView("yyyy-MM-dd HH:mm:ss")));
    default: {
        const QByteArray t = v.toString().toUtf8();
        if (t.isEmpty()) return sqlite3_bind_null(s, i) == SQLITE_OK; // Oracle stores the empty text as NULL
        return sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

// Why the database can only be read, or empty when it can be written.
QString readOnlyReason(const QString &file)
{
    const QFileInfo info(file);
    // A file that does not exist yet counts as writable, since open will create it.
    if (SequenceStore::fileFor(file) == QLatin1StringView(":memory:") || !info.exists()) return {};
    if (!info.isWritable()) return QStringLiteral("%1 is not writable").arg(file);
    // SQLite puts its journal or WAL files beside the database, so a writable file alone is not
    // enough.
    if (!QFileInfo(info.absolutePath()).isWritable()) return QStringLiteral("the folder of %1 is not writable").arg(file);
    return {};
}

// Told to the user as it is: the system's reason where SQLite met one,
// SQLite's own otherwise.
QString openFailure(const QString &file, sqlite3 *db, const QString &reason)
{
    const int systemError = sqlite3_system_errno(db);
    return QStringLiteral("无法打开数据库“%1”：%2").arg(file, systemError ? SystemReason(systemError) : reason);
}

QByteArray readOnlyUri(const QString &file)
{
    // The encoding keeps a ? or # in the path from being taken for the start of the URI's query or
    // fragment.
    const QByteArray path = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    // An existing -shm file means the WAL may be in use, so normal read-only access applies.
    // Without it SQLite might have to create one; immutable=1 avoids that by skipping locks and
    // change detection.
    const bool walIndex = QFileInfo::exists(file + QStringLiteral("-shm"));
    return path + (walIndex ? QByteArray("?mode=ro") : QByteArray("?mode=ro&immutable=1"));
}

// Oracle folds unquoted names to upper case: id becomes ID, while an alias written as "Id" is
// listed in quoted and keeps its case.
QString columnName(sqlite3_stmt *s, int i, const QSet<QString> &quoted)
{
    const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
    return quoted.contains(name) ? name : name.toUpper();
}

}

// ---- private part -----------------------------------------------------------

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(stmt);
}

OraDriverPrivate::~OraDriverPrivate()
{
    closeAll();
}

// Statements still held by results are compiled again when next run.
void OraDriverPrivate::forgetStatements()
{
    cache.clear();
    columns.reset();
    ++generation;
}

// Also runs from the destructor after an ordinary close; db is null by then and the SQLite part is
// skipped.
void OraDriverPrivate::closeAll()
{
    forgetStatements();
    sequences.close();
    if (db) {
        // sqlite3_close_v2 may leave the connection alive while results hold statements, so the
        // transaction is ended here to give up its locks now.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db); // closes when the last statement held by a result is finalized
        db = nullptr;
    }
}

PreparedPtr OraDriverPrivate::prepared(const QString &oracleSql, quint64 numberParameters)
{
    // A statement's form for numbers bound is cached apart, after a NUL that no statement holds.
    const QString key = numberParameters ? oracleSql + QChar(0) + QString::number(numberParameters) : oracleSql;
    PreparedPtr &cached = cache[key];
    if (cached && !cached->busy) return cached;
    auto p = std::make_shared<PreparedStatement>();
    p->oracleSql = oracleSql;
    p->numberParameters = numberParameters;
    p->order = textOrder();
    if (!columns) columns = columnTypes(db);
    p->translation = cached ? cached->translation : translate(oracleSql, numberParameters, *columns, textOrder());
    if (!cached) {
        if (cache.size() > kCacheLimit) {
            cache.clear();
            cache.insert(key, p);
        } else {
            cached = p;
        }
    }
    return p;
}

QString OraDriverPrivate::errorMessage() const
{
    return lastMessage(db);
}

bool OraDriverPrivate::inTransaction() const
{
    return db && !sqlite3_get_autocommit(db);
}

// Runs SQL as it stands, without translation, and ignores rows. error is written only on failure.
bool OraDriverPrivate::execRaw(const char *sql, QString &error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = lastMessage(db);
    return false;
}

bool OraDriverPrivate::beginWriting(QString &error)
{
    readOnlyTransaction = false;
    return execRaw("BEGIN IMMEDIATE", error);
}

// Succeeds at once when no transaction is open. If recording the marks fails, COMMIT is not sent.
bool OraDriverPrivate::commitPending(QString &error)
{
    return !inTransaction() || (sequences.recordMarks(error) && execRaw("COMMIT", error));
}

bool OraDriverPrivate::compile(PreparedStatement &p, QString &error)
{
    if (p.stmt && p.generation == generation) return true;
    sqlite3_finalize(p.stmt);
    p.stmt = nullptr;
    p.described = false;
    p.record.clear();
    p.types.clear();
    const QByteArray utf8 = p.translation.sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &p.stmt, &tail) != SQLITE_OK) {
        error = withPlace(lastMessage(db), p.oracleSql, p.translation.sql, sqlite3_error_offset(db));
        return false;
    }
    if (!p.stmt) { error = QStringLiteral("empty statement"); return false; }
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        error = QStringLiteral("ORA-00933: SQL command not properly ended (one statement at a time)");
        return false;
    }
    p.generation = generation;
    return true;
}

// Column names and types, read once per compiled statement.
void OraDriverPrivate::describe(PreparedStatement &p)
{
    if (p.described) return;
    // The hidden columns must be the last ones in the select list, since only the end is cut off.
    const int columns = sqlite3_column_count(p.stmt) - p.translation.hiddenColumns;
    for (int i = 0; i < columns; ++i) {
        p.types.push_back(typeOfDeclaration(sqlite3_column_decltype(p.stmt, i)));
        p.record.append(QSqlField(columnName(p.stmt, i, p.translation.quotedNames), p.types.back()));
    }
    p.described = true;
}

bool OraDriverPrivate::runCommand(const Translation &t, QString &error)
{
    switch (t.kind) {
    case Translation::Commit: return commitPending(error);
    case Translation::Rollback: return !inTransaction() || execRaw("ROLLBACK", error);
    case Translation::ReadOnlyTransaction: return beginReadOnly(error);
    case Translation::CreateSequence: return commitPending(error) && sequences.create(t.sequence, t.sequenceOptions, error);
    case Translation::DropSequence: return commitPending(error) && sequences.drop(t.sequence, error);
    case Translation::SetSession:
        if (t.dateLanguage) functions.dateLanguage = *t.dateLanguage;
        if (t.territory) functions.territory = *t.territory;
        if (t.sort) {
            const TextOrder before = textOrder();
            functions.sort = *t.sort;
            if (before != textOrder()) forgetStatements(); // their ORDER BY sorts otherwise now
        }
        return true;
    case Translation::Statement: break;
    }
    return true;
}

// Every statement until the commit or rollback sees the database as it was
// committed here, whatever other connections commit meanwhile.
bool OraDriverPrivate::beginReadOnly(QString &error)
{
    // QSqlDatabase::transaction() took the write lock at once; a server's
    // driver runs no statement for it, so SET TRANSACTION is still the first.
    if (std::exchange(noStatementYet, false) && inTransaction() && !execRaw("ROLLBACK", error)) return false;
    if (inTransaction()) {
        error = QStringLiteral("ORA-01453: SET TRANSACTION must be first statement of transaction");
        return false;
    }
    // A read transaction takes its snapshot at its first read, not at BEGIN.
    if (!execRaw("BEGIN", error)) return false;
    if (!execRaw("SELECT 1 FROM sqlite_schema LIMIT 1", error)) {
        QString ignored;
        execRaw("ROLLBACK", ignored);
        return false;
    }
    readOnlyTransaction = true;
    return true;
}

bool OraDriverPrivate::start(PreparedStatement &p, const QVariantList &values, int &rc, QString &error)
{
    const Translation &t = p.translation;
    rc = SQLITE_DONE;
    if (!t.ok()) {
        error = t.error.startsWith(QLatin1StringView("ORA-")) ? t.error
                                                              : QStringLiteral("ORA-00900: statement not supported by the embedded database: ") + t.error;
        return false;
    }
    if (t.kind != Translation::Statement) return runCommand(t, error);
    noStatementYet = false;
    if (t.ddl && !commitPending(error)) return false; // Oracle commits before DDL
    if (!compile(p, error)) return false;
    sqlite3_stmt *s = p.stmt;
    const int params = sqlite3_bind_parameter_count(s);
    if (values.size() < params) { error = QStringLiteral("ORA-01008: not all variables bound"); return false; }
    if (!readOnlyReason.isEmpty() && !sqlite3_stmt_readonly(s)) {
        error = QStringLiteral("ORA-16000: database open for read-only access: ") + readOnlyReason;
        return false;
    }
    if (!sqlite3_stmt_readonly(s) && readOnlyTransaction && inTransaction()) {
        error = QStringLiteral("ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction");
        return false;
    }
    // Oracle opens a transaction with the first change; nothing commits by itself.
    if (!t.ddl && !sqlite3_stmt_readonly(s) && !inTransaction() && !beginWriting(error)) return false;
    for (int i = 0; i < params; ++i) {
        if (i < 64 && (t.numberColumnParameters >> i & 1) && !boundReadsAsNumber(values.at(i))) {
            error = QStringLiteral("ORA-01722: invalid number");
            return false;
        }
        if (!bindValue(s, i + 1, values.at(i))) { error = lastMessage(db); sqlite3_reset(s); return false; }
    }
    rc = sqlite3_step(s);
    // The first step compiles a statement again after a schema change, so describe it only now.
    describe(p);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = oracleMessage(QString::fromUtf8(sqlite3_errmsg(db)), t.sql);
        sqlite3_reset(s);
        return false;
    }
    if (t.ddl) {
        sqlite3_reset(s);
        forgetStatements(); // their described columns may have changed with the schema
        for (const QString &next : t.after)
            if (!execRaw(next.toUtf8().constData(), error)) return false;
    }
    return true;
}

// ---- driver ---------------------------------------------------------------

OraDriver::OraDriver(QObject *parent) : QSqlDriver(parent), d(std::make_unique<OraDriverPrivate>()) {}

OraDriver::~OraDriver()
{
    close();
}

// NamedPlaceholders is not offered, so Qt rewrites :name to ? and passes the values by position,
// which suits the ordered list that start binds.
bool OraDriver::hasFeature(DriverFeature f) const
{
    switch (f) {
    case Transactions: case QuerySize: case BLOB: case Unicode: case PreparedQueries:
    case PositionalPlaceholders: case SimpleLocking: case FinishQuery: case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

// Returns false so that a caller can record the error and leave in one statement.
bool OraDriver::fail(const QString &text, QSqlError::ErrorType type)
{
    setLastError(QSqlError(QString(), text, type));
    return false;
}

bool OraDriver::open(const QString &db, const QString &, const QString &, const QString &, int, const QString &connOpts)
{
    if (isOpen()) close();
    int busyTimeout = kDefaultBusyTimeoutMs;
    int cacheKiB = kDefaultCacheKiB;
    d->functions.charset = Charset::AL32UTF8;
    for (const QString &opt : connOpts.split(u';', Qt::SkipEmptyParts)) {
        const QString o = opt.trimmed();
        const QString value = o.section(u'=', 1).trimmed();
        if (o.startsWith(QLatin1StringView("BUSY_TIMEOUT="), Qt::CaseInsensitive)) {
            busyTimeout = value.toInt();
        } else if (o.startsWith(QLatin1StringView("CACHE_KIB="), Qt::CaseInsensitive)) {
            cacheKiB = value.toInt();
            if (cacheKiB <= 0) return fail(QStringLiteral("CACHE_KIB needs a number of KiB above 0, not %1").arg(value), QSqlError::ConnectionError);
        } else if (o.startsWith(QLatin1StringView("CHARSET="), Qt::CaseInsensitive)) {
            if (value.compare(QLatin1StringView("ZHS16GBK"), Qt::CaseInsensitive) == 0) d->functions.charset = Charset::ZHS16GBK;
            else if (value.compare(QLatin1StringView("AL32UTF8"), Qt::CaseInsensitive) != 0)
                return fail(QStringLiteral("unknown CHARSET %1 (AL32UTF8 or ZHS16GBK)").arg(value), QSqlError::ConnectionError);
        }
    }
    const QString file = db.isEmpty() ? QStringLiteral(":memory:") : db;
    d->readOnlyReason = readOnlyReason(file);
    // A read-only folder cannot take the WAL index either: the file is then opened as unchanging.
    const QByteArray name = d->readOnlyReason.isEmpty() ? file.toUtf8() : readOnlyUri(file);
    const int flags = (d->readOnlyReason.isEmpty() ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY)
        | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.constData(), &d->db, flags, nullptr) != SQLITE_OK) {
        const QString message = openFailure(file, d->db, QString::fromUtf8(sqlite3_errmsg(d->db)));
        d->closeAll();
        setOpenError(true);
        return fail(message, QSqlError::ConnectionError);
    }
    // A Qt connection is used by one thread only, so SQLite need not lock each call.
    sqlite3_busy_timeout(d->db, busyTimeout);
    // "NAME" is always a name: a misspelt column must not turn into a text.
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    QString error;
    const bool memory = SequenceStore::fileFor(file) == QLatin1StringView(":memory:");
    const bool readOnly = !d->readOnlyReason.isEmpty();
    // Reading the schema finds a damaged or foreign file now, named, rather than at the first statement.
    bool ready = d->execRaw("SELECT count(*) FROM sqlite_master", error)
        && (memory || readOnly || d->execRaw("PRAGMA journal_mode=WAL", error))
        && d->execRaw("PRAGMA synchronous=NORMAL", error);
    if (!ready) error = openFailure(file, d->db, error);
    ready = ready
        && d->execRaw("PRAGMA case_sensitive_like=ON", error) // Oracle's LIKE tells letter case apart
        && d->execRaw("PRAGMA foreign_keys=ON", error) // Oracle enforces the references a table declares
        && d->execRaw(QByteArray("PRAGMA cache_size=-" + QByteArray::number(cacheKiB)).constData(), error)
        && registerFunctions(d->db, &d->functions, error)
        && registerCollations(d->db, &d->functions, error)
        && registerSchemaFunctions(d->db, error)
        && d->execRaw("CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY", error)
        && d->sequences.open(file, d->db, readOnly, busyTimeout, error);
    if (!ready) {
        d->closeAll();
        setOpenError(true);
        return fail(error, QSqlError::ConnectionError);
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void OraDriver::close()
{
    if (!d->db) return;
    d->closeAll(); // uncommitted work is rolled back, as when an Oracle session ends abnormally
    setOpen(false);
    setOpenError(false);
}

QSqlResult *OraDriver::createResult() const
{
    // The QSqlQuery that receives the result owns and deletes it.
    return new OraResult(this);
}

bool OraDriver::beginTransaction()
{
    QString error;
    if (!isOpen()) return fail(QStringLiteral("not open"), QSqlError::TransactionError);
    if (d->inTransaction()) return true;
    if (!d->beginWriting(error)) return fail(error, QSqlError::TransactionError);
    d->noStatementYet = true;
    return true;
}

bool OraDriver::commitTransaction()
{
    QString error;
    if (!isOpen()) return fail(QStringLiteral("not open"), QSqlError::TransactionError);
    if (d->commitPending(error)) return true;
    return fail(error, QSqlError::TransactionError);
}

bool OraDriver::rollbackTransaction()
{
    QString error;
    if (!isOpen()) return fail(QStringLiteral("not open"), QSqlError::TransactionError);
    // Nothing to undo counts as success, as in commitTransaction.
    if (!d->inTransaction() || d->execRaw("ROLLBACK", error)) return true;
    return fail(error, QSqlError::TransactionError);
}

QStringList OraDriver::tables(QSql::TableType type) const
{
    QStringList out;
    if (!isOpen()) return out;
    QString kinds;
    // type is a set of flags, so both kinds can be asked for at once. System tables alone match
    // neither test and give an empty list.
    if (type & QSql::Tables) kinds += QLatin1StringView("'table',");
    if (type & QSql::Views) kinds += QLatin1StringView("'view',");
    if (kinds.isEmpty()) return out;
    kinds.chop(1);
    QSqlQuery q(createResult());
    q.exec(QStringLiteral("select name from sqlite_master where type in (%1) and name not like 'sqlite_%' and name not like 'ORA$%' order by name").arg(kinds));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QSqlRecord OraDriver::record(const QString &tableName) const
{
    // The name is placed between double quotes below, and a quote inside it would end them early.
    if (!isOpen() || tableName.contains(u'"')) return {};
    QSqlQuery q(createResult());
    // The condition is never true, so the query yields the column descriptions without any rows.
    if (!q.exec(QStringLiteral("select * from \"%1\" where 1=0").arg(tableName))) return {};
    return q.record();
}

QVariant OraDriver::handle() const
{
    // The raw sqlite3 pointer, null while closed. The driver still owns it, so a caller must not
    // close it.
    return QVariant::fromValue(static_cast<void *>(d->db));
}

bool OraDriver::runScript(const QString &script, QString &error)
{
    if (!isOpen()) { error = QStringLiteral("database not open"); return false; }
    const PreparedScript prepared = prepareScript(script);
    const QByteArray sql = prepared.sql.toUtf8();
    char *message = nullptr;
    if (!d->commitPending(error)) return false; // DDL ends the open transaction
    d->forgetStatements();
    if (!d->execRaw("BEGIN", error)) return false;
    if (sqlite3_exec(d->db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = oracleMessage(QString::fromUtf8(message));
        sqlite3_free(message);
        QString ignored;
        d->execRaw("ROLLBACK", ignored);
        return false;
    }
    if (!d->execRaw("COMMIT", error)) return false;
    for (const ScriptSequence &s : prepared.sequences)
        if (!d->sequences.create(s.name, s.options, error)) return false;
    return true;
}

// ---- registration ---------------------------------------------------------

void registerDriver()
{
    // Memory statistics take a global lock on every allocation; nothing reads them.
    // (Refused harmlessly once SQLite is initialised.)
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Qt takes ownership of the creator object.
    if (!QSqlDatabase::isDriverAvailable(kDriverName))
        QSqlDatabase::registerSqlDriver(kDriverName, new QSqlDriverCreator<OraDriver>);
}

bool runScript(const QSqlDatabase &db, const QString &script, QString *error)
{
    // The cast gives null when the connection uses another driver, and the call then fails with a
    // message. error may be null and is written only on failure.
    auto *driver = qobject_cast<OraDriver *>(db.driver());
    QString message;
    const bool ok = driver ? driver->runScript(script, message) : (message = QStringLiteral("not an embedded database"), false);
    if (!ok && error) *error = message;
    return ok;
}

}
