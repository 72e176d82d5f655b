#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

class QSqlQuery;

namespace OraDb {

// A value of a query's current row as the embedded driver holds it: what
// QSqlQuery::value() would give, before it becomes a QVariant. A whole
// number is an Integer, as value() gives it. Text is UTF-8; a text or blob
// points into the driver's memory and is valid until the query moves on.
struct CellView {
    enum Kind : quint8 { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    int size = 0; // bytes of a Text or Blob
    union {
        qint64 integer = 0;
        double real;
        const char *data;
    };
};

// Puts the current row's values into cells, one per column, for readers of
// many rows that keep them in a compact form of their own. False, leaving
// cells alone, when the query is not one of this driver's or has no current row.
bool ReadCurrentRow(const QSqlQuery &query, std::vector<CellView> &cells);

// A number as Oracle's TO_CHAR(n) writes it: .5, -12.25, 1.5E-70.
QByteArray NumberText(double d);

}
