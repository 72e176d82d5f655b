#include "SheetRowReader.h"

#include "CaseExportError.h"
#include "ColumnText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace {

constexpr int kRowsPerBatch = 256;
constexpr size_t kBatchesAhead = 4; // what a reader holds at most: memory stays flat on any number of rows

// Runs the statement; false with the database's message.
bool run(QSqlQuery &query, const QString &statement, QString &error)
{
    query.setForwardOnly(true); // a driver that can stream then holds one row at a time
    if (query.exec(statement)) return true;
    error = query.lastError().text();
    return false;
}

// Reads up to a batch of rows into batch, reusing its memory; false when the
// statement has no more rows (or failed: see the query's lastError()).
bool readBatch(QSqlQuery &query, RowBatch &batch)
{
    batch.columns = query.record().count();
    batch.texts.resize(0);
    batch.starts.clear();
    for (int row = 0; row < kRowsPerBatch; ++row) {
        if (!query.next()) return false;
        for (int i = 0; i < batch.columns; ++i) {
            batch.starts.push_back(batch.texts.size());
            batch.texts += ColumnText(query.value(i)).toUtf8();
            batch.texts += '\0';
        }
    }
    return true;
}

// A reading connection meets each page about once: SQLite's own default
// cache, 2 000 KiB, keeps several of them small, whatever page cache the
// embedded database gives the connections that the windows use. Best effort:
// a refusal only costs memory.
void keepCacheSmall(const QSqlDatabase &db)
{
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-2000"));
}

QString connectionName()
{
    static std::atomic<int> serial = 0;
    return QStringLiteral("corvane-export-%1").arg(++serial);
}

}

SheetRowReader::SheetRowReader(const QSqlDatabase &db, const QString &statement, bool ownConnection)
    : db(db), statement(statement)
{
    if (ownConnection) thread = std::thread(&SheetRowReader::readAhead, this, db.connectionName());
}

SheetRowReader::~SheetRowReader()
{
    if (!thread.joinable()) return;
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

bool SheetRowReader::Next(RowBatch &batch)
{
    if (!thread.joinable()) {
        QString failure;
        if (!query) {
            query = std::make_unique<QSqlQuery>(db);
            if (!run(*query, statement, failure)) throw ECaseExportError(failure);
        }
        const bool more = readBatch(*query, batch);
        if (query->lastError().isValid()) throw ECaseExportError(query->lastError().text());
        return more || batch.rows() > 0;
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !ready.empty() || finished; });
    if (ready.empty()) {
        if (!error.isEmpty()) throw ECaseExportError(error);
        return false;
    }
    std::swap(batch, ready.front());
    ready.pop_front();
    lock.unlock();
    changed.notify_all();
    return true;
}

// The reading thread: a connection like the given one, for this statement alone.
void SheetRowReader::readAhead(const QString &sourceConnection)
{
    const QString name = connectionName();
    QString failure;
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(sourceConnection, name);
        if (!own.open()) {
            failure = own.lastError().text();
        } else {
            keepCacheSmall(own);
            QSqlQuery query(own);
            if (run(query, statement, failure)) {
                RowBatch batch;
                bool more = true;
                while (more) {
                    more = readBatch(query, batch);
                    if (query.lastError().isValid()) failure = query.lastError().text();
                    if (!failure.isEmpty() || (batch.rows() > 0 && !push(batch))) break;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    finish(failure);
}

// Hands a batch over, waiting while the writer is a few batches behind; false when told to stop.
bool SheetRowReader::push(RowBatch &batch)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return ready.size() < kBatchesAhead || stopping; });
    if (stopping) return false;
    ready.push_back(std::move(batch));
    batch = RowBatch();
    lock.unlock();
    changed.notify_all();
    return true;
}

void SheetRowReader::finish(const QString &failure)
{
    {
        const std::lock_guard lock(mutex);
        error = failure;
        finished = true;
    }
    changed.notify_all();
}
