#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What a test needs to see of an .xlsx file, read back from its XML parts.
struct XlsxStyle {
    QString numberFormat; // "@" for text, "General" otherwise
    bool bold = false;
    double fontSize = 0;
    bool centred = false;
};

struct XlsxCell {
    QString value;
    bool isNumber = false;
    bool isText = false; // a string cell
    XlsxStyle style;
};

struct XlsxColumns {
    int first = 0, last = 0;
    double width = 0;
};

struct XlsxSheet {
    QString name;
    QMap<QString, XlsxCell> cells;          // by reference, "A1"
    QStringList merges;                     // "A1:A2"
    QList<XlsxColumns> columns;
    QMap<int, double> rowHeights;           // 1-based row -> explicit height
    double defaultRowHeight = 0;
    QStringList selections;                 // active cells of <selection> elements
    int lastRow = 0;                        // highest row holding a cell
    qint64 partBytes = 0;                   // the size of its XML part

    QString text(const QString &ref) const { return cells.value(ref).value; }
    // The texts of a row from column 1 to columnCount, "" for a cell that is missing.
    QStringList row(int row, int columnCount) const;
    double widthOf(int column) const;       // 1-based; 0 when no <col> covers it
};

struct XlsxBook {
    QList<XlsxSheet> sheets;                // in tab order
    int activeTab = 0;
    QString error;                          // empty when the file was read

    const XlsxSheet *sheet(const QString &name) const;
};

XlsxBook ReadXlsx(const QString &path);
// "A", "B", ... "AE" for 1-based column numbers.
QString ColumnName(int column);
