#include "platform/oradb/oraresult.h"

#include "platform/oradb/oradriver.h"

#include <QSqlError>
#include <charconv>
#include <sqlite3.h>

namespace OraDb {

OraResult::OraResult(const OraDriver *driver) : QSqlResult(driver) {}

OraResult::~OraResult()
{
    closeCursor();
}

OraDriverPrivate *OraResult::impl() const
{
    return static_cast<const OraDriver *>(driver())->impl();
}

bool OraResult::reset(const QString &query)
{
    parsedText.clear();
    prepare(query);
    return run({});
}

// Windows prepare the same statement for every search: Qt's parse of its
// placeholders still holds then, and only the values bound last are dropped.
bool OraResult::savePrepare(const QString &query)
{
    if (query != parsedText || !driver()) {
        parsedText = query;
        return QSqlResult::savePrepare(query);
    }
    for (QVariant &value : boundValues()) value = QVariant();
    return prepare(executedQuery());
}

bool OraResult::prepare(const QString &query)
{
    closeCursor();
    if (!driver() || !driver()->isOpen()) statement = nullptr;
    else if (!statement || query != text) statement = impl()->prepared(query); // the same text keeps its statement
    text = query;
    rows.clear(0);
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    return true;
}

bool OraResult::exec()
{
    return run(boundValues());
}

bool OraResult::fail(const QString &error)
{
    rows.clear(0);
    setLastError(QSqlError(QString(), error, QSqlError::StatementError));
    return false;
}

namespace {

// Those of the compared parameters that values binds to numbers.
quint64 numberParameters(quint64 compared, const QVariantList &values)
{
    quint64 numbers = 0;
    for (int i = 0; i < 64 && i < values.size() && compared >> i; ++i) {
        if (!(compared >> i & 1)) continue;
        switch (values.at(i).typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
            if (!values.at(i).isNull()) numbers |= quint64(1) << i;
            break;
        default: break;
        }
    }
    return numbers;
}

}

bool OraResult::run(const QVariantList &values)
{
    closeCursor();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    rowsAffected = -1;
    firstBufferedRow = 0;
    streamed = false;
    if (!driver() || !driver()->isOpen() || !statement) {
        setLastError(QSqlError(QString(), QStringLiteral("ORA-03114: not connected to the database"), QSqlError::ConnectionError));
        return false;
    }
    OraDriverPrivate *d = impl();
    const quint64 numbers = numberParameters(statement->translation.comparedParameters, values);
    // Run again while its forward-only read is open; Oracle compares a number bound otherwise than a text;
    // a session that sorts texts otherwise now orders them otherwise.
    if (statement->busy || numbers != statement->numberParameters || statement->order != d->textOrder())
        statement = d->prepared(text, numbers);
    QString error;
    int rc = SQLITE_DONE;
    if (!d->start(*statement, values, rc, error)) return fail(error);
    const int columns = int(statement->types.size());
    rows.clear(columns);
    shortTexts.fitColumns(columns);
    const bool select = statement->translation.kind == Translation::Statement && columns > 0;
    exactNumbers = statement->translation.exactColumns != 0;
    if (select && rc == SQLITE_ROW && isForwardOnly()) {
        cursorOpen = true;
        cursorRow = 0;
        streamed = true;
        statement->busy = true;
    } else {
        if (select && rc == SQLITE_ROW) rows.append(statement->stmt);
        if (!readRemainingRows(rc, error)) return fail(error);
    }
    if (!select && statement->translation.kind == Translation::Statement) rowsAffected = sqlite3_changes(d->db);
    if (lastError().isValid()) setLastError(QSqlError());
    setSelect(select);
    setActive(true);
    return true;
}

// After the first step; leaves the statement reset.
bool OraResult::readRemainingRows(int rc, QString &error)
{
    sqlite3_stmt *s = statement->stmt;
    if (!s) return true;
    while (rc == SQLITE_ROW && (rc = sqlite3_step(s)) == SQLITE_ROW) rows.append(s);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = impl()->errorMessage();
    sqlite3_reset(s);
    return ok;
}

// Moves a forward-only query to its next row; the one it stood on is gone.
bool OraResult::stepCursor()
{
    const int rc = sqlite3_step(statement->stmt);
    if (rc == SQLITE_ROW) {
        ++cursorRow;
        return true;
    }
    if (rc != SQLITE_DONE) setLastError(QSqlError(QString(), impl()->errorMessage(), QSqlError::StatementError));
    closeCursor();
    return false;
}

void OraResult::closeCursor()
{
    if (!cursorOpen) return;
    sqlite3_reset(statement->stmt);
    statement->busy = false;
    cursorOpen = false;
}

CellView OraResult::numberCell(int field, CellView c) const
{
    if (field >= 64 || !(statement->translation.exactColumns >> field & 1) || c.kind != CellView::Text
        || numericalPrecisionPolicy() == QSql::HighPrecision)
        return c;
    double d = 0;
    const auto [end, ec] = std::from_chars(c.data, c.data + c.size, d);
    return ec == std::errc() && end == c.data + c.size ? realCell(d) : c; // a date or an interval stays a text
}

QVariant OraResult::data(int field)
{
    if (unsigned(field) >= unsigned(rows.columnCount())) return {};
    CellView c;
    // Qt asks for values only on a valid row, which for an open cursor is the row it stands on.
    if (cursorOpen) {
        c = columnCell(statement->stmt, field);
    } else {
        const int row = at() - firstBufferedRow;
        if (unsigned(row) >= unsigned(rows.rows())) return {};
        c = rows.view(row, field);
    }
    if (Q_UNLIKELY(exactNumbers)) c = numberCell(field, c);
    return variantOf(c, statement->types[std::size_t(field)], field, shortTexts);
}

bool OraResult::isNull(int field)
{
    if (unsigned(field) >= unsigned(rows.columnCount())) return true;
    if (cursorOpen) return sqlite3_column_type(statement->stmt, field) == SQLITE_NULL;
    const int row = at() - firstBufferedRow;
    return unsigned(row) >= unsigned(rows.rows()) || rows.isNull(row, field);
}

bool OraResult::fetch(int i)
{
    if (cursorOpen) {
        if (i < cursorRow) return false;
        while (cursorRow < i)
            if (!stepCursor()) return false;
    } else if (i < firstBufferedRow || i >= firstBufferedRow + rows.rows()) {
        return false;
    }
    setAt(i);
    return true;
}

bool OraResult::fetchFirst()
{
    return fetch(0);
}

bool OraResult::fetchLast()
{
    // Which row is the last shows only once the cursor has stepped past it, so each is kept until then.
    for (bool more = cursorOpen; more; more = stepCursor()) {
        rows.clear(rows.columnCount());
        rows.append(statement->stmt);
        firstBufferedRow = cursorRow;
    }
    if (rows.rows() == 0) return false;
    setAt(firstBufferedRow + rows.rows() - 1);
    return true;
}

int OraResult::size()
{
    if (!isSelect() || streamed) return -1; // not known before the last row is read
    return rows.rows();
}

int OraResult::numRowsAffected()
{
    return rowsAffected;
}

QSqlRecord OraResult::record() const
{
    return statement && isActive() ? statement->record : QSqlRecord();
}

void OraResult::detachFromResultSet()
{
    closeCursor();
    rows.clear(0);
}

}
