#pragma once

#include "platform/oradb/oradb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another connection, in a thread of its own, committing in a loop as
// doctors keep registering: commit n gives every registration the
// outpatient number "n-DJID00". The second transaction stays open for
// firstHoldMs before it commits.
class CommitLoop {
public:
    CommitLoop(const QString &file, int firstHoldMs) : thread([=, this] { run(file, firstHoldMs); }) {}
    ~CommitLoop()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        thread.join();
    }

    // Waits until the second transaction has changed the rows.
    void WaitUntilWriting()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return writing || !failure.isEmpty(); });
    }
    int Commits()
    {
        const std::lock_guard lock(mutex);
        return commits;
    }
    // False when no commit followed `seen` within 10 s.
    bool WaitForCommitAfter(int seen)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return commits > seen; });
    }
    QString Failure()
    {
        const std::lock_guard lock(mutex);
        return failure;
    }

private:
    void run(const QString &file, int firstHoldMs)
    {
        const QString name = QStringLiteral("commit-loop");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, name);
            db.setDatabaseName(file);
            QString error = db.open() ? QString() : db.lastError().text();
            for (int n = 1; error.isEmpty() && !stop(); ++n) {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("update YS_SYJBDJ set MZH000='%1-'||DJID00").arg(n))) error = q.lastError().text();
                if (n == 2) {
                    notify([&] { writing = true; });
                    std::this_thread::sleep_for(std::chrono::milliseconds(firstHoldMs));
                }
                if (error.isEmpty() && !q.exec(QStringLiteral("commit"))) error = q.lastError().text();
                notify([&] { ++commits; });
                // Leaves other writers a moment, as a doctor's pace would.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            notify([&] { failure = error; });
        }
        QSqlDatabase::removeDatabase(name);
    }
    bool stop()
    {
        const std::lock_guard lock(mutex);
        return stopping;
    }
    template <typename F> void notify(F change)
    {
        {
            const std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false, stopping = false;
    int commits = 0;
    QString failure;
    std::thread thread;
};
