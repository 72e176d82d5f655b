#include "casequery/SheetFill.h"

#include "casequery/CaseExportError.h"
#include "casequery/CaseWorkbookWriter.h"
#include "casequery/CellText.h"
#include "platform/data/ColumnText.h"
#include "casequery/RowBatch.h"
#include "casequery/SnapshotReading.h"
#include "platform/oradb/oracells.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


namespace {

constexpr int kRowsPerBatch = 256;

// Runs the statement; throws with the database's message.
void run(QSqlQuery &query, const QString &statement)
{
    query.setForwardOnly(true); // a driver that can stream then holds one row at a time
    if (!query.exec(statement)) throw ECaseExportError(query.lastError().text());
}

// Reads up to a batch of rows into batch, reusing its memory; false when the
// statement has no more rows. Throws with the database's message. The
// embedded driver's values are taken as it holds them; what they cannot give
// as text, and any other driver's values, come through QSqlQuery::value.
bool readBatch(QSqlQuery &query, RowBatch &batch)
{
    std::vector<OraDb::CellView> cells;
    batch.columns = query.record().count();
    batch.texts.resize(0);
    batch.starts.clear();
    for (int row = 0; row < kRowsPerBatch; ++row) {
        if (!query.next()) {
            if (query.lastError().isValid()) throw ECaseExportError(query.lastError().text());
            return false;
        }
        const bool direct = OraDb::ReadCurrentRow(query, cells);
        for (int i = 0; i < batch.columns; ++i) {
            batch.starts.push_back(batch.texts.size());
            if (!direct || !AppendCellText(batch.texts, cells[size_t(i)])) batch.texts += ColumnText(query.value(i)).toUtf8();
            batch.texts += '\0';
        }
    }
    return true;
}

// A filling connection meets each page about once: SQLite's own default
// page cache, 2 000 KiB, keeps several of them small, whatever cache the
// embedded database gives the connections that the windows use.
void keepCacheSmall(QSqlDatabase &db)
{
    db.setConnectOptions(db.connectOptions() + QStringLiteral(";CACHE_KIB=2000")); // the last one counts
}

}

SheetFill::SheetFill(const QSqlDatabase &db, const QString &statement, CaseWorkbookWriter &writer, int sheet, bool ownConnection,
                     std::function<void()> whenDone)
    : db(db), statement(statement), writer(writer), sheet(sheet), whenDone(std::move(whenDone))
{
    if (ownConnection) thread = std::thread(&SheetFill::fillOnOwnConnection, this, db.connectionName());
}

SheetFill::~SheetFill()
{
    if (!thread.joinable()) return;
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void SheetFill::WaitUntilReading()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return reading || complete; });
    if (!error.isEmpty()) throw ECaseExportError(error);
}

void SheetFill::Start()
{
    {
        const std::lock_guard lock(mutex);
        started = true;
    }
    changed.notify_all();
}

int SheetFill::WaitFor(int rows)
{
    if (!thread.joinable()) {
        if (!query) {
            writer.WriteHeadings(sheet);
            query = std::make_unique<QSqlQuery>(db);
            run(*query, statement);
        }
        while (!complete && written < rows) complete = !writeBatch(*query);
        return written;
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return complete || written >= rows; });
    if (!error.isEmpty()) throw ECaseExportError(error);
    return written;
}

bool SheetFill::Complete()
{
    const std::lock_guard lock(mutex);
    return complete;
}

bool SheetFill::writeBatch(QSqlQuery &rows)
{
    const bool more = readBatch(rows, batch);
    for (int row = 0; row < batch.rows(); ++row) writer.WriteDataRow(sheet, filled++, batch, row);
    {
        const std::lock_guard lock(mutex);
        written = filled;
        if (stopping) return false;
    }
    changed.notify_all();
    return more;
}

bool SheetFill::stopped()
{
    const std::lock_guard lock(mutex);
    return stopping;
}

// Tells that the sheet reads; false when stopped before its start.
bool SheetFill::waitForStart()
{
    std::unique_lock lock(mutex);
    reading = true;
    changed.notify_all();
    changed.wait(lock, [&] { return started || stopping; });
    return !stopping;
}

// The filling thread: a connection like the given one, for this sheet alone.
void SheetFill::fillOnOwnConnection(const QString &sourceConnection)
{
    QString failure;
    try {
        OwnConnection connection(sourceConnection, "export");
        QSqlDatabase &own = connection.Db();
        keepCacheSmall(own);
        if (!own.open()) throw ECaseExportError(own.lastError().text());
        const ReadOnlyTransaction snapshot(own);
        if (waitForStart()) {
            QSqlQuery rows(own);
            run(rows, statement);
            writer.WriteHeadings(sheet);
            while (writeBatch(rows)) {}
            if (!stopped()) writer.FinishSheet(sheet); // compressed here, beside the other sheets
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    {
        const std::lock_guard lock(mutex);
        error = failure;
        complete = true;
    }
    changed.notify_all();
    if (whenDone) whenDone();
}
