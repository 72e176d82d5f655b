#pragma once

#include <QSqlDatabase>
#include <QString>

// The embedded database in a file can be read on connections of their own.
// A server's connection is used as the host handed it over: the host's
// session, whose password Qt need not keep.
bool ReadsOnOwnConnections(const QSqlDatabase &db);

// A connection like the named one, not yet open, under a name of its own
// for as long as it lives: for one thread, as a Qt connection is.
class OwnConnection {
public:
    OwnConnection(const QString &sourceConnection, const char *purpose);
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;
    // Closes and removes the connection: no query on it may outlive it.
    ~OwnConnection();

    QSqlDatabase &Db() { return db; }

private:
    QString name;
    QSqlDatabase db;
};

// Holds the embedded database's write lock on a connection of its own while
// it lives: no commit falls between the read transactions that other
// connections begin meanwhile, so they all read one committed state.
class CommitPause {
public:
    // Waits a while for another connection's transaction to end.
    explicit CommitPause(const QSqlDatabase &db);
    CommitPause(const CommitPause &) = delete;
    CommitPause &operator=(const CommitPause &) = delete;
    ~CommitPause();

    // False when the lock could not be had in time.
    bool Holding() const { return holding; }

private:
    OwnConnection pause;
    bool holding = false;
};

// A read-only transaction on the connection while it lives: every statement
// sees the database as it was committed when it began. Throws
// ECaseExportError with the database's message, as when the connection
// is inside a transaction already.
class ReadOnlyTransaction {
public:
    explicit ReadOnlyTransaction(const QSqlDatabase &db);
    ReadOnlyTransaction(const ReadOnlyTransaction &) = delete;
    ReadOnlyTransaction &operator=(const ReadOnlyTransaction &) = delete;
    ~ReadOnlyTransaction();

private:
    QSqlDatabase db;
    bool qtTransaction = false;
};
