/*
 * Runs case checks for a window and delivers the latest result on the window's thread. Start notes
 * what was asked and hands the reading and checking to BackgroundRead; the outcome, cases or error
 * message, comes back as a report. While another modal window is active, the report is held and
 * tried again on a timer. Delivery and Cancel both clear what was asked and signal the end of the
 * busy state.
 */
#include "casequery/CaseCheckRun.h"

#include "casequery/BackgroundRead.h"
#include "host/Clock.h"
#include "host/HisErrors.h"
#include "host/hisprivate.h"
#include "platform/desktop/MessagePresenter.h"
#include "surveillance/CaseRecords.h"

#include <QApplication>
#include <QSqlError>
#include <QTimer>

QString CaseKey(qint64 registration, qint64 visit, const QString &visitKind)
{
    // The visit counts only without a registration: registration 12 gives R12, while registration
    // 0 with visit 7 of kind M gives V7/M.
    return registration > 0 ? QStringLiteral("R%1").arg(registration) : QStringLiteral("V%1/%2").arg(visit).arg(visitKind);
}

CheckedCases CheckSelection(const QSqlDatabase &db, const CheckedSelection &selection, const QDateTime &now)
{
    if (!db.isOpen()) throw ECaseCheckError(db.lastError().text());
    CheckedCases checked;
    for (const CaseRecord &c : ReadCaseRecords(db, selection.filter))
        if (!selection.listed || selection.listed->contains(CaseKey(c.registration, c.visitId.toLongLong(), c.visitKind)))
            checked.cases.append(c);
    checked.problems = CheckCases(checked.cases, now);
    return checked;
}

namespace {

// How often a done check looks whether the window over the query window has closed.
constexpr int kOtherWindowPollMs = 100;

}

CaseCheckRun::CaseCheckRun(QWidget *window)
    : QObject(window), window(window), reads(new BackgroundRead("check", BackgroundRead::Priority::AsTheWindow, this)),
      otherWindowOpen(new QTimer(this))
{
    otherWindowOpen->setInterval(kOtherWindowPollMs);
}

void CaseCheckRun::Start(const QSqlDatabase &db, Purpose purpose, const CheckedSelection &selection, Done done,
                         std::function<void()> failed)
{
    // The check already under way keeps its own done and failed; those passed here are dropped.
    if (asked && *asked == std::pair(purpose, selection)) return;
    // Set before the read starts, since BackgroundRead may report within its Start, and that
    // report clears it.
    asked.emplace(purpose, selection);
    emit Busy(true);
    dropHeldReport();
    reads->Start(db, [this, selection, done = std::move(done), failed = std::move(failed),
                      now = Now()](const QSqlDatabase &on) -> BackgroundRead::Report {
        // An exception leaving a std::thread would end the program, so a failure becomes a report
        // too.
        try {
            return [this, done, checked = CheckSelection(on, selection, now)] { report([done, checked] { done(checked); }); };
        } catch (const std::exception &e) {
            return [this, failed, message = MessageOf(e)] {
                report([failed, message] {
                    ShowMessageBox(message, MessagePresenter::Error);
                    if (failed) failed();
                });
            };
        }
    });
}

// BackgroundRead reports the latest read alone; one held for the other window goes at the next Start or Cancel.
void CaseCheckRun::report(std::function<void()> show)
{
    dropHeldReport(); // show is a copy: the held one may go
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window->window()) {
        connect(otherWindowOpen, &QTimer::timeout, this, [this, show] { report(show); });
        otherWindowOpen->start();
        return;
    }
    // Cleared first, so that show can ask for the same check again without Start turning it away.
    reported();
    show();
}

void CaseCheckRun::dropHeldReport()
{
    otherWindowOpen->stop();
    otherWindowOpen->disconnect();
}

void CaseCheckRun::Cancel()
{
    reads->Cancel();
    dropHeldReport();
    if (asked) reported();
}

bool CaseCheckRun::Running() const
{
    return reads->Running();
}

std::optional<CaseCheckRun::Purpose> CaseCheckRun::Asked() const
{
    return asked ? std::optional(asked->first) : std::nullopt;
}

void CaseCheckRun::reported()
{
    asked.reset();
    emit Busy(false);
}
