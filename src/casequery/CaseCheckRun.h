#pragma once

#include "casequery/CaseExportFilter.h"
#include "surveillance/CaseCheck.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class BackgroundRead;
class QTimer;
class QWidget;

// A case as the list and the check both know it: its registration, or the waiting visit.
QString CaseKey(qint64 registration, qint64 visit, const QString &visitKind);

// What is checked: the cases the filter selects, or those of them that are listed, by CaseKey.
struct CheckedSelection {
    CaseExportFilter filter;
    std::optional<QSet<QString>> listed;
    bool operator==(const CheckedSelection &) const = default;
};

// The rules over the selected cases at now, on db. Throws as ReadCaseRecords does.
CheckedCases CheckSelection(const QSqlDatabase &db, const CheckedSelection &selection, const QDateTime &now);

// The query window's checks, read as BackgroundRead reads: only the latest
// one reports, and one asked for again while it runs or waits is not asked
// for twice. A failure is shown with the database's message. A check done
// while another window is open over the query window (a registration opened
// meanwhile) reports once that one has closed.
class CaseCheckRun : public QObject {
    Q_OBJECT
public:
    enum class Purpose { ShowProblems, BeforeExport };
    // Called on the window's thread with the checked cases.
    using Done = std::function<void(const CheckedCases &checked)>;

    explicit CaseCheckRun(QWidget *window);

    // failed, when given, follows the failure's message.
    void Start(const QSqlDatabase &db, Purpose purpose, const CheckedSelection &selection, Done done,
               std::function<void()> failed = {});
    void Cancel();
    bool Running() const;
    std::optional<Purpose> Asked() const;

signals:
    // While a check is asked for and has not reported.
    void Busy(bool busy);

private:
    void report(std::function<void()> show);
    void dropHeldReport();
    void reported();

    QWidget *window;
    BackgroundRead *reads;
    QTimer *otherWindowOpen;
    std::optional<std::pair<Purpose, CheckedSelection>> asked;
};
