#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

// A statement to run and what takes each of its rows, on the thread that reads it.
struct SheetRead {
    QString statement;
    std::function<void(const QSqlQuery &row)> take;
};

// Runs every read; on the embedded database in a file each on a connection
// of its own, side by side, all in one committed state, or, when the commits
// could not be paused for that in time, one after the other on db in one
// read-only transaction; otherwise one after the other on db. Throws
// ECaseCheckError with the first failure's message.
void RunSheetReads(const QSqlDatabase &db, QList<SheetRead> &reads);
