#pragma once

#include "casequery/RowBatch.h"

#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CaseWorkbookWriter;
class QSqlQuery;

// Fills one sheet of the workbook with its statement's rows. With a
// connection of its own it does so in a thread of its own, beside the other
// sheets, in a read-only transaction that begins at once and whose
// statement runs on Start(), and calls whenDone on that thread once the
// sheet is complete or failed; otherwise on the given connection, while the
// caller waits for it.
class SheetFill {
public:
    SheetFill(const QSqlDatabase &db, const QString &statement, CaseWorkbookWriter &writer, int sheet, bool ownConnection,
              std::function<void()> whenDone = {});
    SheetFill(const SheetFill &) = delete;
    SheetFill &operator=(const SheetFill &) = delete;
    // Stops the filling and waits for its thread.
    ~SheetFill();

    // Waits until the sheet's own connection reads in its read-only
    // transaction. Throws ECaseExportError with the database's message.
    void WaitUntilReading();
    // Lets the statement run on the sheet's own connection.
    void Start();
    // Waits until at least `rows` data rows are written or the sheet is
    // complete; gives the rows written so far. Throws ECaseExportError with
    // the database's or the file's own message.
    int WaitFor(int rows);
    bool Complete();

private:
    void fillOnOwnConnection(const QString &sourceConnection);
    bool waitForStart();
    bool stopped();
    bool writeBatch(QSqlQuery &rows); // false once the statement has no more rows, or when stopped

    QSqlDatabase db;
    QString statement;
    CaseWorkbookWriter &writer;
    int sheet;
    std::function<void()> whenDone;
    std::unique_ptr<QSqlQuery> query; // the statement on the given connection
    RowBatch batch;
    int filled = 0; // rows written, as the filling side counts them

    std::mutex mutex;
    std::condition_variable changed;
    int written = 0; // as the waiting side sees them
    bool reading = false, started = false, complete = false, stopping = false;
    QString error;
    std::thread thread;
};
