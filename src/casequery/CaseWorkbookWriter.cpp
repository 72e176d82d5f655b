#include "casequery/CaseWorkbookWriter.h"

#include "casequery/CaseExportError.h"
#include "casequery/SheetBook.h"
#include "casequery/WorkbookParts.h"

CaseWorkbookWriter::CaseWorkbookWriter(const QString &path, const QString &target, const QList<WorkbookSheet> &sheets)
    : path(path), target(target), layouts(sheets)
{
    if (!folder.isValid())
        throw ECaseExportError(QStringLiteral("无法建立工作簿“%1”：临时文件夹建立失败（%2）").arg(target, folder.errorString()));
    for (int i = 0; i < layouts.size(); ++i)
        books.push_back(std::make_unique<SheetBook>(folder.filePath(QStringLiteral("sheet%1.xlsx").arg(i + 1)), target, layouts.at(i), i == 0));
}

CaseWorkbookWriter::~CaseWorkbookWriter() = default;

void CaseWorkbookWriter::WriteHeadings(int sheet)
{
    books.at(size_t(sheet))->WriteHeadings();
}

void CaseWorkbookWriter::WriteDataRow(int sheet, int index, const RowBatch &rows, int row)
{
    books.at(size_t(sheet))->WriteDataRow(index, rows, row);
}

void CaseWorkbookWriter::FinishSheet(int sheet)
{
    books.at(size_t(sheet))->Finish();
}

void CaseWorkbookWriter::Close()
{
    QList<WorkbookPart> parts;
    for (const auto &book : books) {
        if (!book->Finished()) book->Finish();
        parts << book->Part();
    }
    const QString frame = folder.filePath(QStringLiteral("workbook.xlsx"));
    WriteWorkbookFrame(frame, target, layouts);
    JoinWorkbook(frame, parts, path, target);
}
