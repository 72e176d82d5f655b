#include "casequery/SheetBook.h"

#include "casequery/CaseExportError.h"
#include "platform/files/SystemReason.h"

#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr lxw_col_t kLastColumn = LXW_COL_MAX - 1;
// libxlsxwriter prints a sheet's rows piece by piece into a temporary file:
// a buffer larger than stdio's 4 KiB saves most of the system calls.
constexpr size_t kSheetFileBuffer = 256 * 1024;

struct Formats {
    lxw_format *headingRow, *headingCell, *text;
};

// The formats in the order that gives each the same index in every file.
Formats addFormats(lxw_workbook *workbook)
{
    Formats f{workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_bold(f.headingRow);
    format_set_font_size(f.headingRow, kHeadingFontSize);
    format_set_bold(f.headingCell);
    format_set_font_size(f.headingCell, kHeadingFontSize);
    format_set_align(f.headingCell, LXW_ALIGN_CENTER);
    format_set_num_format(f.text, "@");
    for (lxw_format *format : {f.headingRow, f.headingCell, f.text}) lxw_format_get_xf_index(format);
    return f;
}

lxw_workbook *newWorkbook(const QString &file, const QByteArray &folder, const QString &target, bool constantMemory)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = const_cast<char *>(folder.constData());
    errno = 0;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!workbook) throw ECaseExportError(QStringLiteral("无法建立工作簿“%1”：%2").arg(target, SystemReason(errno)));
    return workbook;
}

lxw_worksheet *addWorksheet(lxw_workbook *workbook, const QString &name, const QString &target)
{
    errno = 0;
    lxw_worksheet *ws = workbook_add_worksheet(workbook, name.toUtf8().constData());
    if (!ws) throw ECaseExportError(QStringLiteral("无法建立工作簿“%1”的工作表“%2”：%3").arg(target, name, SystemReason(errno)));
    return ws;
}

// The system's reason where the failure left one, in the language the C
// library speaks; libxlsxwriter's own otherwise.
QString reason(int error, int systemError)
{
    return systemError ? SystemReason(systemError) : QString::fromUtf8(lxw_strerror(lxw_error(error)));
}

}

SheetBook::SheetBook(const QString &file, const QString &target, const WorkbookSheet &layout, bool first)
    : file(file), target(target), layout(layout), first(first), folder(QFile::encodeName(QFileInfo(file).absolutePath()))
{
    workbook = newWorkbook(file, folder, target, true);
    try {
        const Formats formats = addFormats(workbook);
        headingRow = formats.headingRow;
        headingCell = formats.headingCell;
        text = formats.text;
        if (!first) {
            // libxlsxwriter leaves the temporary file of a sheet without rows open when it saves.
            lxw_worksheet *placeholder = addWorksheet(workbook, QStringLiteral("-"), target);
            if (placeholder->optimize_tmpfile) std::fclose(placeholder->optimize_tmpfile);
            placeholder->optimize_tmpfile = nullptr;
        }
        sheet = addWorksheet(workbook, layout.name, target);
    } catch (...) {
        lxw_workbook_free(workbook);
        throw;
    }
    // glibc takes the size of a buffer only along with the buffer.
    rowBuffer = std::make_unique<char[]>(kSheetFileBuffer);
    if (sheet->optimize_tmpfile) std::setvbuf(sheet->optimize_tmpfile, rowBuffer.get(), _IOFBF, kSheetFileBuffer);
}

SheetBook::~SheetBook()
{
    if (!workbook) return;
    // Freeing a workbook that was never saved leaves its sheet's temporary file open.
    if (sheet && sheet->optimize_tmpfile) {
        std::fclose(sheet->optimize_tmpfile);
        sheet->optimize_tmpfile = nullptr;
    }
    lxw_workbook_free(workbook);
}

WorkbookPart SheetBook::Part() const
{
    return {file, first ? QByteArrayLiteral("xl/worksheets/sheet1.xml") : QByteArrayLiteral("xl/worksheets/sheet2.xml")};
}

void SheetBook::fail(int error, int systemError, const QString &step) const
{
    throw ECaseExportError(WorkbookFailure(target, step, reason(error, systemError)));
}

void SheetBook::check(int error, int systemError, const QString &step) const
{
    if (error != LXW_NO_ERROR) fail(error, systemError, step);
}

// libxlsxwriter cannot merge across rows already written in constant-memory
// mode, so the merged ranges are recorded directly; the heading cells under
// them are written row by row like any other cell.
void SheetBook::mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    auto *range = static_cast<lxw_merged_range *>(std::calloc(1, sizeof(lxw_merged_range)));
    if (!range) throw std::bad_alloc();
    range->first_row = lxw_row_t(firstRow);
    range->last_row = lxw_row_t(lastRow);
    range->first_col = lxw_col_t(firstColumn);
    range->last_col = lxw_col_t(lastColumn);
    STAILQ_INSERT_TAIL(sheet->merged_ranges, range, list_pointers);
    ++sheet->merged_range_count;
}

void SheetBook::WriteHeadings()
{
    // Columns in runs of one width each: overlapping ranges would make the file invalid.
    lxw_col_t from = 0;
    for (auto it = layout.wideColumns.cbegin(); it != layout.wideColumns.cend(); ++it) {
        const lxw_col_t wide = lxw_col_t(it.key() - 1);
        if (wide > from) check(worksheet_set_column(sheet, from, wide - 1, kColumnWidth, nullptr), 0, QStringLiteral("列宽"));
        check(worksheet_set_column(sheet, wide, wide, it.value(), nullptr), 0, QStringLiteral("列宽"));
        from = wide + 1;
    }
    check(worksheet_set_column(sheet, from, kLastColumn, kColumnWidth, nullptr), 0, QStringLiteral("列宽"));

    worksheet_set_default_row(sheet, kDataRowHeight, LXW_FALSE);
    const int columns = int(layout.columns.size());
    for (int row = 0; row < layout.headingRows; ++row) {
        check(worksheet_set_row(sheet, lxw_row_t(row), kHeadingRowHeight, headingRow), 0, QStringLiteral("行高"));
        for (int c = 0; c < layout.centredColumns; ++c) {
            const SheetColumn *col = c < columns ? &layout.columns.at(c) : nullptr;
            const bool grouped = col && !col->subHeading.isEmpty();
            QString caption;
            if (col && row == 0 && (!grouped || c == 0 || layout.columns.at(c - 1).heading != col->heading)) caption = col->heading;
            if (col && row == 1) caption = col->subHeading;
            check(caption.isEmpty() ? worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(c), headingCell)
                                    : worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), caption.toUtf8().constData(), headingCell),
                  0, QStringLiteral("标题"));
        }
    }
    if (layout.headingRows < 2) return;
    for (int c = 0; c < columns; ++c) {
        const SheetColumn &col = layout.columns.at(c);
        if (col.subHeading.isEmpty()) {
            mergeCells(0, c, 1, c);
            continue;
        }
        int last = c;
        while (last + 1 < columns && layout.columns.at(last + 1).heading == col.heading && !layout.columns.at(last + 1).subHeading.isEmpty()) ++last;
        if (last > c) mergeCells(0, c, 0, last);
        c = last;
    }
}

void SheetBook::WriteDataRow(int index, const RowBatch &rows, int row)
{
    const lxw_row_t sheetRow = lxw_row_t(layout.headingRows + index);
    int error = worksheet_write_number(sheet, sheetRow, 0, index + 1, nullptr);
    for (int i = 0; error == LXW_NO_ERROR && i < rows.columns; ++i) {
        const char *value = rows.value(row, i);
        error = *value ? worksheet_write_string(sheet, sheetRow, lxw_col_t(i + 1), value, text)
                       : worksheet_write_blank(sheet, sheetRow, lxw_col_t(i + 1), text);
    }
    // A row that did not reach the temporary file fails nothing in libxlsxwriter: the sheet would be cut short.
    const int systemError = error == LXW_NO_ERROR && std::ferror(sheet->optimize_tmpfile) ? errno : 0;
    if (error != LXW_NO_ERROR || systemError)
        fail(error, systemError, QStringLiteral("“%1”第 %2 行").arg(layout.name).arg(sheetRow + 1));
}

void SheetBook::Finish()
{
    const QString step = QStringLiteral("“%1”").arg(layout.name);
    if (std::fflush(sheet->optimize_tmpfile) != 0 || std::ferror(sheet->optimize_tmpfile)) fail(LXW_NO_ERROR, errno, step);
    lxw_workbook *closing = workbook;
    workbook = nullptr; // closing frees it, whatever the outcome
    errno = 0;
    const int error = workbook_close(closing);
    check(error, errno, step);
    if (!SheetPartIsWhole(Part())) throw ECaseExportError(WorkbookFailure(target, step, QStringLiteral("临时文件没有写完，磁盘可能已满")));
}

void WriteWorkbookFrame(const QString &file, const QString &target, const QList<WorkbookSheet> &sheets)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // Without rows, its sheets need no temporary files.
    lxw_workbook *workbook = newWorkbook(file, folder, target, false);
    addFormats(workbook);
    try {
        for (const WorkbookSheet &s : sheets) addWorksheet(workbook, s.name, target);
    } catch (...) {
        lxw_workbook_free(workbook);
        throw;
    }
    errno = 0;
    const int error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) throw ECaseExportError(WorkbookFailure(target, QStringLiteral("保存"), reason(error, errno)));
}
