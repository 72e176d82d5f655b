#pragma once

#include "platform/oradb/oradriver_p.h"
#include "platform/oradb/orarows.h"

#include <QSqlResult>

namespace OraDb {

class OraDriver;

// Runs one Oracle statement through its cached SQLite translation. A query
// reads all its rows at once, so no cursor stays open across "commit" or
// "rollback"; a forward-only query reads them one by one as they are fetched,
// straight from the statement without a copy, so that memory stays flat
// however many rows it returns.
class OraResult : public QSqlResult {
public:
    explicit OraResult(const OraDriver *driver);
    ~OraResult() override;

    // The current row's values for ReadCurrentRow; false when there is no current row.
    bool currentRow(std::vector<CellView> &cells) const;

protected:
    bool reset(const QString &query) override;
    bool savePrepare(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    QVariant data(int field) override;
    bool isNull(int field) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    bool run(const QVariantList &values);
    bool fail(const QString &error);
    bool readRemainingRows(int rc, QString &error);
    bool stepCursor();
    void closeCursor();
    OraDriverPrivate *impl() const;
    // A cell of a column that may give a number as its exact text: the text
    // at high precision (as Oracle's driver gives NUMBER then), the nearest double otherwise.
    CellView numberCell(int field, CellView c) const;

    QString text;       // as prepared, with positional placeholders
    QString parsedText; // as given to savePrepare, whose placeholders Qt has parsed
    PreparedPtr statement;
    RowBuffer rows;
    ShortTexts shortTexts;
    int firstBufferedRow = 0; // number of the row that rows holds first
    bool cursorOpen = false;  // a forward-only query stands on a row of its statement
    int cursorRow = 0;        // the number of that row
    bool streamed = false;    // the rows came from a cursor, so their number is not known
    int rowsAffected = -1;
    bool exactNumbers = false; // some column may give a number as its exact text
};

}
