#pragma once

#include "host/DateFormats.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "host/PluginCallScope.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QApplication>
#include <QTest>
#include <memory>

// Cases of the demo data that the tests open.
namespace DemoCases {
// A waiting outpatient visit: 马晓东, living at 广东省广州市天河区天河南街道….
inline const QString kWaitingVisit = QStringLiteral("7431068");
inline const QString kWaitingDate = QStringLiteral("20261222");
inline const QString kWaitingPatient = QStringLiteral("300013");
// A registered outpatient case.
inline const QString kCase = QStringLiteral("101");
inline const QString kCaseVisit = QStringLiteral("7431003");
inline const QString kCaseDate = QStringLiteral("20261126");
}

// The demo database on the data module of a call, with boxes recorded, and
// registration windows opened on it as an entry point opens them.
class RegistrationFixture {
public:
    RegistrationFixture() : data(HostSchema::Content::Demo)
    {
        InitDateFormats(); // as the entry points do before any window opens
    }

    std::unique_ptr<TFrmYS_SYXJBDJ> Open(const QString &registrationId, const QString &visitId, const QString &visitDate,
                                         const QString &openMode, const QString &patientId = QString())
    {
        auto window = std::make_unique<TFrmYS_SYXJBDJ>();
        window->RegistrationId = registrationId;
        window->VisitId = visitId;
        window->VisitDate = visitDate;
        window->PatientId = patientId;
        window->OpenMode = openMode;
        window->show(); // the opening runs as the window is shown
        return window;
    }

    // A waiting visit opened for a new registration, active so that keys reach it.
    std::unique_ptr<TFrmYS_SYXJBDJ> OpenWaiting(const QString &visit = DemoCases::kWaitingVisit,
                                                const QString &date = DemoCases::kWaitingDate)
    {
        auto w = Open(QStringLiteral("0"), visit, date, QStringLiteral("1"), DemoCases::kWaitingPatient);
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get())) qFatal("the window did not become active");
        return w;
    }

    void SetParameter(const char *name, const char *value)
    {
        data.Add(QStringLiteral("delete from XT_XTCS00 where NAME00='%1';").arg(QLatin1StringView(name)));
        data.Add(QStringLiteral("insert into XT_XTCS00 (NAME00, VALUE0) values ('%1', '%2');")
                     .arg(QLatin1StringView(name), QLatin1StringView(value)));
    }

    TestDatabase data;
    PluginCallScope call{&data.db};
    RecordingPresenter presenter;
};
