#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A part of a workbook file, as the file holds it, compressed.
struct WorkbookPart {
    QString file;
    QByteArray name;
};

// Whether a sheet's part is whole: libxlsxwriter saves a sheet whose
// temporary file filled its disk cut short, without a word. False also when
// the file cannot be read.
bool SheetPartIsWhole(const WorkbookPart &sheet);

// Writes the workbook at path: the parts of the frame, each sheet's
// (xl/worksheets/sheetN.xml, N from 1) taken from sheets[N-1] instead.
// Parts are copied as they are compressed. Throws ECaseExportError naming
// the target.
void JoinWorkbook(const QString &frame, const QList<WorkbookPart> &sheets, const QString &path, const QString &target);
