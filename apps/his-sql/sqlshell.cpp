#include "sqlshell.h"

#include "platform/oradb/oracells.h"

#include <QIODevice>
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

void appendCell(QByteArray &line, const OraDb::CellView &c)
{
    switch (c.kind) {
    case OraDb::CellView::Null: break;
    case OraDb::CellView::Integer: line += QByteArray::number(c.integer); break;
    case OraDb::CellView::Real: line += OraDb::NumberText(c.real); break;
    case OraDb::CellView::Blob: line += QByteArray::fromRawData(c.data, c.size).toHex().toUpper(); break; // RAW, as Oracle shows it
    default: line.append(c.data, c.size);
    }
}

QString valueText(const QVariant &v)
{
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double: return QString::fromLatin1(OraDb::NumberText(v.toDouble()));
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default: return v.toString();
    }
}

void writeOut(QTextStream &out, QByteArray &bytes)
{
    if (out.device()) out.device()->write(bytes);
    else out << QString::fromUtf8(bytes);
    bytes.clear();
}

// The embedded driver's rows go out as the bytes it holds, with no QVariant
// or QString between, so a long scan costs little more than in SQLite's own
// shell; another driver's rows as their values' texts.
void printRows(QSqlQuery &q, QTextStream &out)
{
    const QSqlRecord rec = q.record();
    QStringList header;
    for (int i = 0; i < rec.count(); ++i) header << rec.fieldName(i);
    out << header.join(u'\t') << '\n';
    out.flush();
    std::vector<OraDb::CellView> cells;
    QByteArray chunk;
    while (q.next()) {
        if (OraDb::ReadCurrentRow(q, cells)) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) chunk += '\t';
                appendCell(chunk, cells[i]);
            }
        } else {
            QStringList row;
            for (int i = 0; i < rec.count(); ++i) row << valueText(q.value(i));
            chunk += row.join(u'\t').toUtf8();
        }
        chunk += '\n';
        if (chunk.size() > 65536) writeOut(out, chunk);
    }
    writeOut(out, chunk);
}

}

bool runStatements(QSqlDatabase &db, const QStringList &statements, QTextStream &out, QTextStream &err)
{
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision); // every digit a NUMBER has, as Oracle prints it
    q.setForwardOnly(true); // rows are printed as they are read: memory stays flat on a large table
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            err << q.lastError().text() << '\n';
            return false;
        }
        if (!q.isSelect()) continue;
        printRows(q, out);
        if (q.lastError().isValid()) { // a row that failed ends the rows
            err << q.lastError().text() << '\n';
            return false;
        }
    }
    return true;
}
