#pragma once

#include "casequery/CaseWorkbookSheets.h"
#include "casequery/RowBatch.h"

#include <QList>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes the case-import workbook with libxlsxwriter in constant-memory mode:
// each row goes to disk when the next one starts, so the rows of one sheet
// must come in order. Different sheets may be written from different
// threads at once. Every method throws ECaseExportError on failure.
class CaseWorkbookWriter {
public:
    // Creates the workbook with the sheets in tab order; nothing is written to path before Close().
    // Failures name the target, the file that path takes the place of.
    CaseWorkbookWriter(const QString &path, const QString &target, const QList<WorkbookSheet> &sheets);
    CaseWorkbookWriter(const CaseWorkbookWriter &) = delete;
    CaseWorkbookWriter &operator=(const CaseWorkbookWriter &) = delete;
    // Discards a workbook that was not closed.
    ~CaseWorkbookWriter();

    // Widths, heights, headings and merges of a sheet, before any of its data rows.
    void WriteHeadings(int sheet);
    // Data row `index` (0 for the first): the running number index+1 in column 1, then
    // each value of the batch's row as text from column 2 on; an empty value gives an empty text cell.
    void WriteDataRow(int sheet, int index, const RowBatch &rows, int row);
    // Writes the file.
    void Close();

private:
    void check(int error, const QString &step) const;
    void mergeCells(lxw_worksheet *ws, int firstRow, int firstColumn, int lastRow, int lastColumn);

    QString target;
    QList<WorkbookSheet> layouts;
    lxw_workbook *workbook = nullptr;
    QList<lxw_worksheet *> worksheets;
    lxw_format *headingRow = nullptr;   // bold 12-point heading rows
    lxw_format *headingCell = nullptr;  // the same, centred
    lxw_format *text = nullptr;         // number format "@"
};
