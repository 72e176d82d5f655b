// The four functions the host resolves by name. Each call creates the data
// module on the host's connection, fills PluginContext, does its work and
// releases the module; no exception crosses into the host.
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/DateFormats.h"
#include "host/HisErrors.h"
#include "platform/desktop/MessagePresenter.h"
#include "host/PluginCallScope.h"
#include "host/hisprivate.h"
#include "platform/data/ColumnText.h"
#include "platform/desktop/DesktopLook.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlError>
#include <cstdio>
#include <memory>

#define CORVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// An X display named in DISPLAY that can be there: a local one (":0") only
// while its server's socket exists, as a DISPLAY left over from a closed
// session names a server that is gone.
bool XDisplayReachable()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) return false;
    if (!display.startsWith(u':')) return true; // a remote display is for Qt to try
    const QString number = display.mid(1).section(u'.', 0, 0);
    return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number);
}

// Whether this process can show a window: a Qt program that is no widget
// application cannot, nor a desktop platform without a display to talk to
// (creating the application would abort the host).
bool CanShowWindows()
{
    if (QCoreApplication *app = QCoreApplication::instance()) return qobject_cast<QApplication *>(app) != nullptr;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1StringView("xcb")) && !platform.startsWith(QLatin1StringView("wayland")))
        return true;
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || XDisplayReachable();
}

// A host that is no Qt program gets an application object for the length of
// the call: a QApplication for the windows, a QCoreApplication for the check.
class ApplicationScope {
public:
    explicit ApplicationScope(bool windows)
    {
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char name[] = "corvane";
        static char *argv[] = {name, nullptr};
        if (!windows) {
            owned = std::make_unique<QCoreApplication>(argc, argv);
            return;
        }
        owned = std::make_unique<QApplication>(argc, argv);
        DesktopLook::Apply(*owned);
    }

private:
    std::unique_ptr<QCoreApplication> owned;
};

// The host learns of a failed call through its callback. Without one, a call
// that shows windows tells the user in a box; the check, which a host may run
// with nobody at the screen, writes to standard error and never waits on a box.
enum class Failures { ToUser, ToStandardError };

void ReportFailure(const QString &message, Failures failures)
{
    const HostApplicationInfo &host = PluginContext.HostApplication;
    if (host.reportFailure) {
        host.reportFailure(host.context, message.toUtf8().constData());
        return;
    }
    if (failures == Failures::ToUser && qobject_cast<QApplication *>(QCoreApplication::instance()))
        CurrentMessagePresenter().ShowMessage(PluginContext.ApplicationWindow, message, kMessageCaption, MessagePresenter::Error);
    else
        std::fprintf(stderr, "Corvane: %s\n", message.toUtf8().constData());
}

template <typename Work>
bool Guarded(Failures failures, Work work)
{
    try {
        return work();
    } catch (const std::exception &e) {
        ReportFailure(MessageOf(e), failures);
    } catch (...) {
        ReportFailure(QStringLiteral("unknown failure"), failures);
    }
    return false;
}

// The window calls need a process that can show windows; one that cannot is told so, never aborted.
bool RefusedWithoutWindows(const CorvaneHostApplication *host)
{
    if (CanShowWindows()) return false;
    PluginContext.HostApplication = HostApplicationInfo::From(host);
    ReportFailure(QStringLiteral("没有可显示窗口的桌面 (this process cannot show windows: no display, or no QApplication)"),
                  Failures::ToStandardError);
    return true;
}

QString FirstCharacter(double visitKind)
{
    return DecimalText(visitKind).left(1);
}

void SetDisplayModeFrom(const QString &parameter)
{
    PluginContext.DisplayMode = parameter.size() > 1 ? parameter.mid(1, 1) : QStringLiteral("1");
}

void Open(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql)) throw EDatabaseError(q.lastError().text());
}

// Flagged diagnoses of the visit, first flagged row first, with the id of a
// registration of the same patient for that code or this visit (0 when none).
QString CheckStatement(bool outpatient, const QString &visit)
{
    if (outpatient)
        return QStringLiteral("select a.*,nvl((select DJID00 from YS_SYJBDJ where BRID00=c.BRID00 and (trim(JBBM00)=trim(a.ICD900) or ZYGHID=a.GHID00) and rownum=1),0) DJID00,c.GHRQ00 from YS_BRZDXX a,XT_ICD900 b,SF_BRXXB0 c where trim(a.ICD900)=trim(b.ICD900) and b.SFSYJB='Y' \n")
            + QStringLiteral(" and a.GHID00=") + visit + QStringLiteral(" and a.GHID00=c.GHID00  order by a.ZDXXID ");
    return QStringLiteral("select a.*,nvl((select DJID00 from YS_SYJBDJ where BRID00=c.BRID00 and (trim(JBBM00)=trim(a.ZDM000) or ZYGHID=a.ZYID00) and rownum=1),0) DJID00,c.RYRQ00 GHRQ00 from BQ_BRZDXX a,XT_ICD900 b,ZY_BRXXB0 c where trim(a.ZDM000)=trim(b.ICD900) and b.SFSYJB='Y' \n")
        + QStringLiteral(" and a.ZYID00=") + visit + QStringLiteral(" and a.ZYID00=c.ZYID00  order by a.ID0000 ");
}

// As CheckStatement, with the visit's date, patient and doctor; codes compared untrimmed.
QString RegisterStatement(bool outpatient, const QString &visit)
{
    if (outpatient)
        return QStringLiteral("select a.*,nvl((select DJID00 from YS_SYJBDJ where BRID00=c.BRID00 and (trim(JBBM00)=trim(a.ICD900) or ZYGHID=a.GHID00) and rownum=1),0) DJID00,c.GHRQ00,c.BRID00,c.JZYS00 from YS_BRZDXX a,XT_ICD900 b,SF_BRXXB0 c where a.ICD900=b.ICD900 and b.SFSYJB='Y' \n")
            + QStringLiteral(" and a.GHID00=") + visit + QStringLiteral(" and a.GHID00=c.GHID00  order by a.ZDXXID ");
    return QStringLiteral("select a.ZDM000 ICD900,nvl((select DJID00 from YS_SYJBDJ where BRID00=c.BRID00 and (trim(JBBM00)=trim(a.ZDM000) or ZYGHID=a.ZYID00) and rownum=1),0) DJID00,c.RYRQ00 GHRQ00,c.BRID00,c.ZZYS00 JZYS00 from BQ_BRZDXX a,XT_ICD900 b,ZY_BRXXB0 c \n")
        + QStringLiteral("where a.ZDM000=b.ICD900 and b.SFSYJB='Y' \n")
        + QStringLiteral(" and a.ZYID00=") + visit + QStringLiteral(" and a.ZYID00=c.ZYID00  order by a.ID0000 ");
}

bool CheckVisit(double visitId, double visitKind, void *database, const CorvaneHostApplication *host)
{
    PluginContext.HostApplication = HostApplicationInfo::From(host);
    return Guarded(Failures::ToStandardError, [&] {
        PluginCallScope scope(static_cast<const QSqlDatabase *>(database));
        PluginContext.VisitKind = FirstCharacter(visitKind);
        const QString parameter = ReadSystemParameter(QStringLiteral("YS_SFQYSYJCDJ"), QStringLiteral("N"));
        SetDisplayModeFrom(parameter);
        if (!parameter.startsWith(u'Y')) return false;
        QSqlQuery &q = scope.module.qryGeneral;
        Open(q, CheckStatement(visitKind == 0, DecimalText(visitId)));
        const bool answer = q.next() && q.value(QStringLiteral("DJID00")).toDouble() == 0;
        q.finish();
        return answer;
    });
}

void RegisterVisit(double visitId, double visitKind, void *database, const CorvaneHostApplication *host, qint32 operatorId)
{
    InitDateFormats();
    PluginContext.HostApplication = HostApplicationInfo::From(host);
    Guarded(Failures::ToUser, [&] {
        PluginCallScope scope(static_cast<const QSqlDatabase *>(database));
        PluginContext.VisitKind = FirstCharacter(visitKind);
        PluginContext.OperatorId = operatorId;
        QSqlQuery &q = scope.module.QueryTEMP;
        Open(q, RegisterStatement(visitKind == 0, DecimalText(visitId)));
        double registration = 0;
        QString visitDate, patient;
        if (q.next()) {
            registration = q.value(QStringLiteral("DJID00")).toDouble();
            visitDate = ColumnText(q.value(QStringLiteral("GHRQ00")));
            patient = ColumnText(q.value(QStringLiteral("BRID00")));
            PluginContext.OperatorId = q.value(QStringLiteral("JZYS00")).toInt();
        }
        q.finish();
        if (registration != 0) return true; // registered already: for this visit or this disease
        TFrmYS_SYXJBDJ window(PluginContext.ApplicationWindow);
        window.RegistrationId = QStringLiteral("0");
        window.VisitId = DecimalText(visitId);
        window.VisitDate = visitDate;
        window.OpenMode = QStringLiteral("1");
        window.PatientId = patient;
        window.exec();
        return true;
    });
}

}

CORVANE_EXPORT bool CORVANE_CALL CheckSYJB(double visitId, double visitKind, void *database,
                                           const CorvaneHostApplication *host)
{
    ApplicationScope app(false); // the check shows no window
    return CheckVisit(visitId, visitKind, database, host);
}

CORVANE_EXPORT void CORVANE_CALL RegSYJB(double visitId, double visitKind, void *database,
                                         const CorvaneHostApplication *host, int32_t, int32_t operatorId)
{
    if (RefusedWithoutWindows(host)) return;
    ApplicationScope app(true);
    // The library's windows and boxes belong to the host's main window from now on.
    PluginContext.ApplicationWindow = HostApplicationInfo::From(host).mainWindow;
    RegisterVisit(visitId, visitKind, database, host, operatorId);
}

CORVANE_EXPORT void CORVANE_CALL RegSYJBF(double visitId, double visitKind, void *database,
                                          const CorvaneHostApplication *host, int32_t, int32_t operatorId, int32_t)
{
    if (RefusedWithoutWindows(host)) return;
    ApplicationScope app(true);
    RegisterVisit(visitId, visitKind, database, host, operatorId);
}

CORVANE_EXPORT void CORVANE_CALL SYBRXXCX(void *database, const CorvaneHostApplication *host, int32_t visitKind,
                                          int32_t, int32_t operatorId)
{
    if (RefusedWithoutWindows(host)) return;
    ApplicationScope app(true);
    InitDateFormats();
    PluginContext.HostApplication = HostApplicationInfo::From(host);
    Guarded(Failures::ToUser, [&] {
        PluginCallScope scope(static_cast<const QSqlDatabase *>(database));
        SetDisplayModeFrom(ReadSystemParameter(QStringLiteral("YS_SFQYSYJCDJ"), QStringLiteral("N")));
        PluginContext.VisitKind = QString::number(visitKind);
        PluginContext.OperatorId = operatorId;
        TFrmYS_SYJBBRXX window(PluginContext.ApplicationWindow);
        window.exec();
        return true;
    });
}
