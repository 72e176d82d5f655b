#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

// Reads for the query window away from its thread: on the embedded database
// in a file on a connection of its own, in a thread of its own; on any other
// connection (a server's, which belongs to the window's thread) at once. Only
// the latest read reports: one asked for while another runs starts after it
// and replaces any other that waited, and Cancel drops both.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    // What the window's thread does with a read's result.
    using Report = std::function<void()>;
    // Runs where it reads, on db, which is open unless its lastError() says why not.
    using Read = std::function<Report(const QSqlDatabase &db)>;
    // A read below the window yields the processor to it: the window's next list comes first.
    enum class Priority { AsTheWindow, BelowTheWindow };

    BackgroundRead(const char *purpose, Priority priority, QObject *parent = nullptr);
    ~BackgroundRead() override; // waits for a running read, which then reports to nothing

    void Start(const QSqlDatabase &db, Read read);
    void Cancel();
    bool Running() const { return worker.joinable(); }

private:
    void run(const QString &connection, Read read);
    void finished(int number, const Report &report);

    const char *purpose;
    Priority priority;
    std::thread worker;
    int latest = 0; // the number of the latest read asked for
    std::optional<std::pair<QString, Read>> waiting;
};
