#pragma once

#include "RowBatch.h"

#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QSqlQuery;

// Reads one statement's rows, a batch at a time. With a connection of its
// own the statement runs in a thread of its own and reads a few batches
// ahead, so that the database works while the workbook is being written;
// otherwise it runs on the given connection when the first batch is asked for.
class SheetRowReader {
public:
    SheetRowReader(const QSqlDatabase &db, const QString &statement, bool ownConnection);
    SheetRowReader(const SheetRowReader &) = delete;
    SheetRowReader &operator=(const SheetRowReader &) = delete;
    // Stops reading ahead and waits for the thread.
    ~SheetRowReader();

    // The next rows; false once every row has been read.
    // Throws ECaseExportError with the database's own message.
    bool Next(RowBatch &batch);

private:
    void readAhead(const QString &sourceConnection);
    bool push(RowBatch &batch);
    void finish(const QString &error);

    QSqlDatabase db;
    QString statement;
    std::unique_ptr<QSqlQuery> query; // the statement on the given connection

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<RowBatch> ready;
    bool finished = false, stopping = false;
    QString error;
    std::thread thread;
};
