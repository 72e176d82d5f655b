#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

// Splits the shell's input into statements: each ends with ';' at the end of
// a line or with a line holding only '/'.
QStringList splitStatements(QTextStream &input);

// Runs the statements in order; prints each query's header and rows as
// tab-separated text. Stops at the first error, printing it to err.
bool runStatements(QSqlDatabase &db, const QStringList &statements, QTextStream &out, QTextStream &err);
