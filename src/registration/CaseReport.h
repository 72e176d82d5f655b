#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/DataSetSource.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TemplateCheck.h"

#include <QSqlDatabase>
#include <QString>

// The case report of one registration: the report and the three queries whose
// rows its template binds as frxDBDataset1, 2 and 3, read from the print views.
class TCaseReport {
public:
    static inline const QString TemplateName = QStringLiteral("食源疾病报告.fr3");
    static inline const QString MissingTemplateMessage = QStringLiteral("”食源疾病报告“模板文件不存在，请和管理员联系！");

    TCaseReport();
    TCaseReport(const TCaseReport &) = delete; // the report points at its own data sets
    TCaseReport &operator=(const TCaseReport &) = delete;

    // The template printing uses: beside the running program, not this library.
    static QString PrintTemplatePath();

    // Reads the registration's print row and, when the lists are wanted, its
    // foods and specimens followed by the key-0 rows; without the lists those
    // two keep what they held.
    // Throws EDatabaseError when a statement fails.
    void Open(const QSqlDatabase &db, const QString &registrationId, const QString &visitId, bool lists);

    // The statements, keyed by numbers read from the database.
    static QString RegistrationStatement(const QString &registrationId, const QString &visitId);
    static QString FoodStatement(const QString &registrationId);
    static QString SpecimenStatement(const QString &registrationId);

    Report::ReportEngine frxReport1;
    DataSet QueryPrint, Queryprint1, Queryprint2;

private:
    DataSetSource printRows{QueryPrint}, foodRows{Queryprint1}, specimenRows{Queryprint2};
};

// The case report of a registration, rendered to a PDF through the standard
// template beside the running program. Throws EDatabaseError for a missing
// registration or a failed statement, Report::ReportError for the template or the file.
// Returns what the template asked for that could not be rendered.
QStringList ExportCaseReportPdf(const QSqlDatabase &db, const QString &registrationId, const QString &pdfFile);

// The data sets the case report's template binds, with the columns the print views give.
// Throws EDatabaseError when a statement fails.
Report::SuppliedData CaseReportData(const QSqlDatabase &db);
