#include "casequery/BackgroundRead.h"

#include "casequery/SnapshotReading.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Below the window's thread; still above nothing else, so a busy machine delays the read but never holds it.
constexpr int kBelowTheWindow = 10;

// On Linux a thread has a nice value of its own, which the threads it starts inherit.
void yieldToTheWindow()
{
    setpriority(PRIO_PROCESS, id_t(gettid()), kBelowTheWindow);
}

}

BackgroundRead::BackgroundRead(const char *purpose, Priority priority, QObject *parent)
    : QObject(parent), purpose(purpose), priority(priority)
{
}

BackgroundRead::~BackgroundRead()
{
    if (worker.joinable()) worker.join();
}

void BackgroundRead::Start(const QSqlDatabase &db, Read read)
{
    ++latest;
    if (!ReadsOnOwnConnections(db)) {
        waiting.reset();
        read(db)();
        return;
    }
    if (worker.joinable()) waiting.emplace(db.connectionName(), std::move(read));
    else run(db.connectionName(), std::move(read));
}

void BackgroundRead::Cancel()
{
    ++latest;
    waiting.reset();
}

void BackgroundRead::run(const QString &connection, Read read)
{
    worker = std::thread([this, connection, read = std::move(read), number = latest] {
        if (priority == Priority::BelowTheWindow) yieldToTheWindow();
        Report report;
        {
            OwnConnection own(connection, purpose);
            own.Db().open();
            report = read(own.Db());
        }
        QMetaObject::invokeMethod(this, [this, number, report] { finished(number, report); }, Qt::QueuedConnection);
    });
}

void BackgroundRead::finished(int number, const Report &report)
{
    worker.join();
    if (waiting) {
        auto [connection, read] = std::move(*waiting);
        waiting.reset();
        run(connection, std::move(read));
    } else if (number == latest) {
        report();
    }
}
