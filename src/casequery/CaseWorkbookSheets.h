#pragma once

#include "casequery/CaseExportFilter.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One column of a sheet of the case-import workbook.
struct SheetColumn {
    QString heading;     // row 1; columns in a row with the same heading and a sub-heading form a group
    QString subHeading;  // row 2 of a two-row sheet; none: the heading stands over both rows
    QString expression;  // the statement column behind it; none for the running number
    QString alias;
};

// A sheet: its headings and formats, and the statement that fills it.
struct WorkbookSheet {
    QString name;
    int headingRows = 1;
    QList<SheetColumn> columns;   // column 1, the running number, first
    int centredColumns = 0;       // the centred heading block spans columns 1..this
    QMap<int, double> wideColumns; // 1-based column -> width in characters; the others are 16
    QString source, deptAlias, order;
};

inline constexpr double kColumnWidth = 16;
inline constexpr double kHeadingRowHeight = 20;
inline constexpr double kDataRowHeight = 15;
inline constexpr double kHeadingFontSize = 12;

// The six sheets in tab order, "病例信息" first.
const QList<WorkbookSheet> &CaseWorkbookSheets();

// The sheet's statement: its columns with their aliases, source, shared conditions and ordering.
QString SheetStatement(const WorkbookSheet &sheet, const CaseExportFilter &filter);
// The same rows in the same order with other columns, for what reads the sheet without writing it.
QString SheetStatement(const WorkbookSheet &sheet, const CaseExportFilter &filter, const QStringList &columns);
// The statement column under a heading, or under a group's sub-heading; empty when the sheet has none.
QString SheetColumnExpression(const WorkbookSheet &sheet, const QString &heading, const QString &subHeading = {});
