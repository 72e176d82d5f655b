// Printing the case report: the template beside the program, the three print
// statements, the preview; F12 opens the template found in the current folder.
#include "registration/CaseReport.h"

#include "host/HisErrors.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"
#include "platform/desktop/MessagePresenter.h"
#include "platform/desktop/ReportPresenters.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateReader.h"
#include "registration/ShowingErrors.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs one statement and loads its rows into the data set. A failing statement throws before Load
// is reached, so the data set then keeps what it held.
void open(DataSet &data, const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // Must be set before exec. Load has to take the rows front to back, since a forward-only query
    // cannot go back.
    query.setForwardOnly(true);
    if (!query.exec(statement)) throw EDatabaseError(query.lastError().text());
    data.Load(query);
}

// The card number and the patient's name, what a file name cannot hold replaced.
QString exportName(const DataSet &print)
{
    QStringList parts{print.FieldText(QStringLiteral("KPH000")), print.FieldText(QStringLiteral("HZXM00"))};
    parts.removeAll(QString());
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x{0}-\\x{1f}]"));
    return parts.join(u'_').replace(unsafe, QStringLiteral("_"));
}

// The numbered rows of a list view: the case's rows, then the rows under key 0.
QString listStatement(const QString &caseRows, const QString &blankRows)
{
    // The rownum stands outside the union, so one count runs through both parts: 3 case rows and 5
    // key-0 rows are numbered 1 to 8. A plain union would merge identical rows, and "union all"
    // keeps them.
    return QStringList{QStringLiteral("select rownum XH0000,a.* from ("), caseRows, QStringLiteral("union all"), blankRows,
                       QStringLiteral(") a")}
        .join(u'\n');
}

}

TCaseReport::TCaseReport()
{
    frxReport1.RegisterDataSet(QStringLiteral("frxDBDataset1"), &printRows);
    frxReport1.RegisterDataSet(QStringLiteral("frxDBDataset2"), &foodRows);
    frxReport1.RegisterDataSet(QStringLiteral("frxDBDataset3"), &specimenRows);
    frxReport1.ShowError = [](const QString &text) { ShowMessageBox(text, MessagePresenter::Error); };
    frxReport1.AskChoice = [](const QString &text, const QStringList &buttons) {
        return CurrentMessagePresenter().AskChoice(QApplication::activeWindow(), text, kMessageCaption, buttons);
    };
}

QString TCaseReport::PrintTemplatePath()
{
    // Built from the program's folder, so the result does not depend on the current folder. The
    // bare TemplateName that BtnSJClick passes does.
    return QDir(QCoreApplication::applicationDirPath()).filePath(TemplateName);
}

QString TCaseReport::RegistrationStatement(const QString &registrationId, const QString &visitId)
{
    // The rownum condition holds the result to one row at most, even if the view yields several
    // for the same registration and visit.
    return QStringLiteral("select a.* from VW_YS_SYJBDJPrint_ZDY a  where DJID00=") + registrationId
         + QStringLiteral(" and MZID00=") + visitId + QStringLiteral(" and rownum=1 ");
}

QString TCaseReport::FoodStatement(const QString &registrationId)
{
    return listStatement(QStringLiteral("select a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=") + registrationId,
                         QStringLiteral("select a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=0 "));
}

QString TCaseReport::SpecimenStatement(const QString &registrationId)
{
    return listStatement(QStringLiteral("select  a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=") + registrationId,
                         QStringLiteral("select a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=0 "));
}

void TCaseReport::Open(const QSqlDatabase &db, const QString &registrationId, const QString &visitId, bool lists)
{
    open(QueryPrint, db, RegistrationStatement(registrationId, visitId));
    frxReport1.ExportName = exportName(QueryPrint);
    if (!lists) return;
    open(Queryprint1, db, FoodStatement(registrationId));
    open(Queryprint2, db, SpecimenStatement(registrationId));
}

// Does without the window what PrepareCaseReport does with it: the visit id comes from the stored
// registration and the display mode from the system parameter. A missing registration or template
// is reported before any report data is read.
QStringList ExportCaseReportPdf(const QSqlDatabase &db, const QString &registrationId, const QString &pdfFile)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ZYGHID from YS_SYJBDJ where DJID00=:DJID00"));
    q.bindValue(QStringLiteral(":DJID00"), registrationId.toLongLong());
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    if (!q.next()) throw EDatabaseError(QStringLiteral("没有登记号为 %1 的食源性疾病登记").arg(registrationId));
    const QString path = TCaseReport::PrintTemplatePath();
    if (!QFile::exists(path)) throw Report::ReportError(TCaseReport::MissingTemplateMessage);
    const QString displayMode = DisplayModeOf(ReadSystemParameter(QStringLiteral("YS_SFQYSYJCDJ"), QStringLiteral("N")));
    TCaseReport report;
    // A NULL ZYGHID reads as 0 here. The food and specimen lists are read only in display mode
    // "2", the same condition the window uses.
    report.Open(db, registrationId, DecimalText(q.value(0).toDouble()), displayMode == QLatin1StringView("2"));
    report.frxReport1.LoadFromFile(path);
    // The data sets must be filled and the template loaded by now, because the pages are prepared
    // from both.
    const Report::PreparedReport prepared = report.frxReport1.PrepareReport();
    Report::ExportPdf(prepared, pdfFile);
    return prepared.notices;
}

// The registration row that ReloadCase loaded, if any.
bool TFrmYS_SYXJBDJ::HasLoadedCase() const
{
    // An active query may still stand before its first row or past its last, so both tests are
    // needed before a value is read.
    return qryData.isActive() && qryData.isValid();
}

// Runs the print statements of the loaded case and loads the template, or says why not.
bool TFrmYS_SYXJBDJ::PrepareCaseReport(const QString &templatePath)
{
    // Without a loaded case this ends with no message, while the two refusals below tell the user
    // why.
    if (!HasLoadedCase()) return false;
    const QString registrationId = DecimalText(qryData.value(QStringLiteral("DJID00")).toDouble());
    // A NULL or zero DJID00 both come out as "0", which means that the case has not been saved yet
    // and there is nothing to print.
    if (registrationId == QLatin1StringView("0")) {
        WarnAndBringToFront(QStringLiteral("请先保存症状信息!"), this);
        return false;
    }
    // Checked before the statements run, so a missing template leaves the data sets of caseReport
    // as they were.
    if (!QFile::exists(templatePath)) {
        ShowPlainMessage(TCaseReport::MissingTemplateMessage);
        return false;
    }
    const QString visitId = DecimalText(qryData.value(QStringLiteral("ZYGHID")).toDouble());
    caseReport.Open(CurrentDataModule().DBHis, registrationId, visitId, PluginContext.DisplayMode == QLatin1StringView("2"));
    caseReport.frxReport1.LoadFromFile(templatePath);
    return true;
}

void TFrmYS_SYXJBDJ::BtnprintClick()
{
    ShowingErrors([this] {
        if (PrepareCaseReport(TCaseReport::PrintTemplatePath())) Report::ShowReport(caseReport.frxReport1, this);
    });
}

// The template of the current folder, in the designer with the case's data.
void TFrmYS_SYXJBDJ::BtnSJClick()
{
    ShowingErrors([this] {
        if (PrepareCaseReport(TCaseReport::TemplateName)) Report::DesignReport(caseReport.frxReport1, this);
    });
}

Report::SuppliedData CaseReportData(const QSqlDatabase &db)
{
    TCaseReport report;
    report.Open(db, QStringLiteral("0"), QStringLiteral("0"), true);
    Report::SuppliedData data;
    for (const Report::NamedDataSet &d : report.frxReport1.Registered()) data.append({d.name, d.data->FieldNames()});
    return data;
}
