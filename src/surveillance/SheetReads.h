#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A statement to run and the texts of its rows, a list per row.
struct SheetRead {
    QString statement;
    QList<QStringList> rows;
};

// Runs every read; on the embedded database in a file each on a connection
// of its own, side by side, all in one committed state; otherwise one after
// the other on db. Throws ECaseCheckError with the first failure's message.
void RunSheetReads(const QSqlDatabase &db, QList<SheetRead> &reads);
