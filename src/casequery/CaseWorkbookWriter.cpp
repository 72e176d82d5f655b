#include "casequery/CaseWorkbookWriter.h"

#include "casequery/CaseExportError.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr lxw_col_t kLastColumn = LXW_COL_MAX - 1;
// libxlsxwriter prints a sheet's rows piece by piece into a temporary file:
// a buffer larger than stdio's 4 KiB saves most of the system calls.
constexpr size_t kSheetFileBuffer = 256 * 1024;

}

CaseWorkbookWriter::CaseWorkbookWriter(const QString &path, const QString &target, const QList<WorkbookSheet> &sheets)
    : target(target), layouts(sheets)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!workbook) throw ECaseExportError(QStringLiteral("无法建立工作簿“%1”").arg(target));
    headingRow = workbook_add_format(workbook);
    format_set_bold(headingRow);
    format_set_font_size(headingRow, kHeadingFontSize);
    headingCell = workbook_add_format(workbook);
    format_set_bold(headingCell);
    format_set_font_size(headingCell, kHeadingFontSize);
    format_set_align(headingCell, LXW_ALIGN_CENTER);
    text = workbook_add_format(workbook);
    format_set_num_format(text, "@");
    // Sheets are filled from threads of their own. Their worksheets share
    // nothing but these formats, whose indices libxlsxwriter gives on first
    // use: given here, in that order, they are only read afterwards.
    for (lxw_format *format : {headingRow, headingCell, text}) lxw_format_get_xf_index(format);
    for (const WorkbookSheet &s : layouts) {
        lxw_worksheet *ws = workbook_add_worksheet(workbook, s.name.toUtf8().constData());
        if (!ws) throw ECaseExportError(QStringLiteral("无法建立工作表“%1”").arg(s.name));
        if (ws->optimize_tmpfile) std::setvbuf(ws->optimize_tmpfile, nullptr, _IOFBF, kSheetFileBuffer);
        worksheets << ws;
    }
    worksheet_activate(worksheets.first());
}

CaseWorkbookWriter::~CaseWorkbookWriter()
{
    if (!workbook) return;
    // Freeing a workbook that was never saved leaves its sheets' temporary files open.
    for (lxw_worksheet *ws : worksheets)
        if (ws->optimize_tmpfile) {
            std::fclose(ws->optimize_tmpfile);
            ws->optimize_tmpfile = nullptr;
        }
    lxw_workbook_free(workbook);
}

void CaseWorkbookWriter::check(int error, const QString &step) const
{
    if (error != LXW_NO_ERROR)
        throw ECaseExportError(QStringLiteral("写入工作簿“%1”失败（%2）：%3").arg(target, step,
                                                                           QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

// libxlsxwriter cannot merge across rows already written in constant-memory
// mode, so the merged ranges are recorded directly; the heading cells under
// them are written row by row like any other cell.
void CaseWorkbookWriter::mergeCells(lxw_worksheet *ws, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    auto *range = static_cast<lxw_merged_range *>(std::calloc(1, sizeof(lxw_merged_range)));
    if (!range) throw std::bad_alloc();
    range->first_row = lxw_row_t(firstRow);
    range->last_row = lxw_row_t(lastRow);
    range->first_col = lxw_col_t(firstColumn);
    range->last_col = lxw_col_t(lastColumn);
    STAILQ_INSERT_TAIL(ws->merged_ranges, range, list_pointers);
    ++ws->merged_range_count;
}

void CaseWorkbookWriter::WriteHeadings(int sheet)
{
    const WorkbookSheet &s = layouts.at(sheet);
    lxw_worksheet *ws = worksheets.at(sheet);
    // Columns in runs of one width each: overlapping ranges would make the file invalid.
    lxw_col_t from = 0;
    for (auto it = s.wideColumns.cbegin(); it != s.wideColumns.cend(); ++it) {
        const lxw_col_t wide = lxw_col_t(it.key() - 1);
        if (wide > from) check(worksheet_set_column(ws, from, wide - 1, kColumnWidth, nullptr), QStringLiteral("列宽"));
        check(worksheet_set_column(ws, wide, wide, it.value(), nullptr), QStringLiteral("列宽"));
        from = wide + 1;
    }
    check(worksheet_set_column(ws, from, kLastColumn, kColumnWidth, nullptr), QStringLiteral("列宽"));

    worksheet_set_default_row(ws, kDataRowHeight, LXW_FALSE);
    const int columns = int(s.columns.size());
    for (int row = 0; row < s.headingRows; ++row) {
        check(worksheet_set_row(ws, lxw_row_t(row), kHeadingRowHeight, headingRow), QStringLiteral("行高"));
        for (int c = 0; c < s.centredColumns; ++c) {
            const SheetColumn *col = c < columns ? &s.columns.at(c) : nullptr;
            const bool grouped = col && !col->subHeading.isEmpty();
            QString caption;
            if (col && row == 0 && (!grouped || c == 0 || s.columns.at(c - 1).heading != col->heading)) caption = col->heading;
            if (col && row == 1) caption = col->subHeading;
            check(caption.isEmpty() ? worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(c), headingCell)
                                    : worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), caption.toUtf8().constData(), headingCell),
                  QStringLiteral("标题"));
        }
    }
    if (s.headingRows < 2) return;
    for (int c = 0; c < columns; ++c) {
        const SheetColumn &col = s.columns.at(c);
        if (col.subHeading.isEmpty()) {
            mergeCells(ws, 0, c, 1, c);
            continue;
        }
        int last = c;
        while (last + 1 < columns && s.columns.at(last + 1).heading == col.heading && !s.columns.at(last + 1).subHeading.isEmpty()) ++last;
        if (last > c) mergeCells(ws, 0, c, 0, last);
        c = last;
    }
}

void CaseWorkbookWriter::WriteDataRow(int sheet, int index, const RowBatch &rows, int row)
{
    lxw_worksheet *ws = worksheets.at(sheet);
    const lxw_row_t sheetRow = lxw_row_t(layouts.at(sheet).headingRows + index);
    int error = worksheet_write_number(ws, sheetRow, 0, index + 1, nullptr);
    for (int i = 0; error == LXW_NO_ERROR && i < rows.columns; ++i) {
        const char *value = rows.value(row, i);
        error = *value ? worksheet_write_string(ws, sheetRow, lxw_col_t(i + 1), value, text)
                       : worksheet_write_blank(ws, sheetRow, lxw_col_t(i + 1), text);
    }
    if (error != LXW_NO_ERROR) check(error, QStringLiteral("“%1”第 %2 行").arg(layouts.at(sheet).name).arg(sheetRow + 1));
}

void CaseWorkbookWriter::Close()
{
    lxw_workbook *closing = workbook;
    workbook = nullptr; // closing frees it, whatever the outcome
    check(workbook_close(closing), QStringLiteral("保存"));
}
