#include "casequery/CaseCheckRun.h"

#include "casequery/BackgroundRead.h"
#include "host/Clock.h"
#include "host/HisErrors.h"
#include "host/hisprivate.h"
#include "platform/desktop/MessagePresenter.h"
#include "surveillance/CaseRecords.h"

#include <QSqlError>

QString CaseKey(qint64 registration, qint64 visit, const QString &visitKind)
{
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

CaseCheckRun::CaseCheckRun(QObject *parent)
    : QObject(parent), reads(new BackgroundRead("check", BackgroundRead::Priority::AsTheWindow, this))
{
}

void CaseCheckRun::Start(const QSqlDatabase &db, Purpose purpose, const CheckedSelection &selection, Done done)
{
    if (asked && *asked == std::pair(purpose, selection)) return;
    asked.emplace(purpose, selection);
    emit Busy(true);
    reads->Start(db, [this, selection, done = std::move(done), now = Now()](const QSqlDatabase &on) -> BackgroundRead::Report {
        try {
            return [this, done, checked = CheckSelection(on, selection, now)] {
                reported();
                done(checked);
            };
        } catch (const std::exception &e) {
            return [this, message = MessageOf(e)] {
                reported();
                ShowMessageBox(message, MessagePresenter::Error);
            };
        }
    });
}

void CaseCheckRun::Cancel()
{
    reads->Cancel();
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
