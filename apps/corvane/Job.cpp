/*
 * Gives a subcommand's run its database and its messages, which all go to standard error so that
 * standard output holds only results. Usage answers 2 and Fail 1, for run to return as the exit
 * status.
 */
#include "Subcommand.h"

#include "connection/ConnectionOptions.h"

#include <cstdio>

namespace {

const QString kConnection = QStringLiteral("corvane");

}

bool Job::OpenDatabase(QSqlDatabase &db) const
{
    ConnectionOptions options;
    options.Read(arguments);
    QString error;
    if (!options.Open(kConnection, error)) {
        Fail(error);
        return false;
    }
    // Fetches the handle by the name Open registered it under; the two names must agree.
    db = QSqlDatabase::database(kConnection);
    return true;
}

QString Job::UsageLine() const
{
    return QStringLiteral("usage: corvane %1 %2%3")
        .arg(QLatin1StringView(command.name), QLatin1StringView(command.synopsis), command.connects ? QStringLiteral(" [--db FILE]") : QString());
}

int Job::Usage(const QString &mistake) const
{
    std::fprintf(stderr, "%s\n%s\n", qPrintable(mistake), qPrintable(UsageLine()));
    return 2;
}

int Job::Fail(const QString &message)
{
    Tell(message);
    return 1;
}

void Job::Tell(const QString &message)
{
    std::fprintf(stderr, "corvane: %s\n", qPrintable(message));
}
