#pragma once

#include "casequery/CaseWorkbookSheets.h"
#include "casequery/RowBatch.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class SheetBook;

// Writes the case-import workbook, each sheet first into a file of its own
// (SheetBook), then all of them into one. Different sheets may be written,
// and finished, from different threads at once. Every method throws
// ECaseExportError on failure.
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
    // Compresses a sheet whose rows are all written, on the calling thread.
    void FinishSheet(int sheet);
    // Writes the file, finishing the sheets not finished yet.
    void Close();

private:
    QString path, target;
    QList<WorkbookSheet> layouts;
    QTemporaryDir folder; // the sheets' own files
    std::vector<std::unique_ptr<SheetBook>> books;
};
