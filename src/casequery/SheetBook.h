#pragma once

#include "casequery/CaseWorkbookSheets.h"
#include "casequery/RowBatch.h"
#include "casequery/WorkbookParts.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One sheet of the case-import workbook, written with libxlsxwriter in
// constant-memory mode into a workbook file of its own, so that each sheet
// is compressed on the thread that fills it; each row goes to disk when the
// next one starts, so the rows must come in order. The sheet's part in that
// file is the one the whole workbook takes: any but the first sheet comes
// after a placeholder there, so that it is not the selected one. Every
// method throws ECaseExportError on failure, naming the target, the file
// the workbook is for.
class SheetBook {
public:
    SheetBook(const QString &file, const QString &target, const WorkbookSheet &layout, bool first);
    SheetBook(const SheetBook &) = delete;
    SheetBook &operator=(const SheetBook &) = delete;
    // Discards a book that was not finished.
    ~SheetBook();

    // Widths, heights, headings and merges, before any of the data rows.
    void WriteHeadings();
    // Data row `index` (0 for the first): the running number index+1 in column 1, then
    // each value of the batch's row as text from column 2 on; an empty value gives an empty text cell.
    void WriteDataRow(int index, const RowBatch &rows, int row);
    // Writes the file, compressed.
    void Finish();
    bool Finished() const { return !workbook; }

    // The sheet's part in its file.
    WorkbookPart Part() const;

private:
    [[noreturn]] void fail(int error, int systemError, const QString &step) const;
    void check(int error, int systemError, const QString &step) const;
    void mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn);

    QString file, target;
    WorkbookSheet layout;
    bool first;
    QByteArray folder; // of libxlsxwriter's temporary files, for as long as the workbook lives
    std::unique_ptr<char[]> rowBuffer; // of the rows' temporary file, for as long as it is open
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *headingRow = nullptr;  // bold 12-point heading rows
    lxw_format *headingCell = nullptr; // the same, centred
    lxw_format *text = nullptr;        // number format "@"
};

// The workbook's parts other than its sheets' (sheet names, styles,
// properties) in a file, with the sheets empty. Its styles are those of
// every SheetBook, in the same order.
void WriteWorkbookFrame(const QString &file, const QString &target, const QList<WorkbookSheet> &sheets);
