#pragma once

#include <QSqlDatabase>
#include <QString>

// Headless: the case report of registration DJID00 written to a PDF through the
// plug-in's report code and the template beside this program. A missing
// registration or template, or a file that cannot be written, goes to standard
// error with exit status 1, and no file is left; what the template asks for that
// cannot be rendered is said there too.
int RunPrintPdf(const QSqlDatabase &db, const QString &registrationId, const QString &pdfFile);
