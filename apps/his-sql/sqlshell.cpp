/*
 * Turns text into statements and runs them on one query object. splitStatements gathers lines
 * until an end mark and drops empty statements; runStatements executes them in turn and hands
 * those that return rows to printRows.
 */
#include "sqlshell.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList splitStatements(QTextStream &input)
{
    QStringList statements;
    QString current;
    auto finish = [&] {
        if (!current.trimmed().isEmpty()) statements << current.trimmed();
        current.clear();
    };
    QString line;
    while (input.readLineInto(&line)) {
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1StringView("/")) { finish(); continue; }
        // Just the last ';' is cut, and one inside a line ends nothing: the line "select 1; select
        // 2;" becomes the single statement "select 1; select 2".
        if (trimmed.endsWith(u';')) {
            current += trimmed.left(trimmed.size() - 1);
            finish();
            continue;
        }
        current += line + u'\n';
    }
    // The last statement may lack its end mark.
    finish();
    return statements;
}

namespace {

void printRows(QSqlQuery &q, QTextStream &out)
{
    const QSqlRecord rec = q.record();
    QStringList header;
    for (int i = 0; i < rec.count(); ++i) header << rec.fieldName(i);
    out << header.join(u'\t') << '\n';
    while (q.next()) {
        QStringList row;
        // NULL and an empty string both print as an empty field.
        for (int i = 0; i < rec.count(); ++i) row << (q.isNull(i) ? QString() : q.value(i).toString());
        out << row.join(u'\t') << '\n';
    }
}

}

bool runStatements(QSqlDatabase &db, const QStringList &statements, QTextStream &out, QTextStream &err)
{
    QSqlQuery q(db);
    q.setForwardOnly(true); // rows are printed as they are read: memory stays flat on a large table
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            err << q.lastError().text() << '\n';
            return false;
        }
        if (q.isSelect()) printRows(q, out);
    }
    return true;
}
