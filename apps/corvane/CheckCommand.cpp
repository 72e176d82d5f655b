// corvane check VISIT --kind 0|1: whether the visit carries a flagged diagnosis
// not registered yet, asked of the plug-in's own entry point as a host asks it.
#include "Subcommand.h"

#include "corvane.h"

#include <QtNumeric>
#include <cstdio>

namespace {

// Carries a failure out of the plug-in's callback. The entry point answers only a bool, in which a
// failure could not be told from a plain false, so the flag is kept beside it.
struct FailureSeen {
    bool failed = false;
    // Static, so that it fits a plain function pointer; the object arrives through context, which
    // must point to a FailureSeen. Each message is told at once, and the flag stays set.
    static void Report(void *context, const char *message)
    {
        static_cast<FailureSeen *>(context)->failed = true;
        Job::Tell(QString::fromUtf8(message));
    }
};

void declare(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("VISIT"), QStringLiteral("The visit id (GHID00 or ZYID00)."));
    // The default of "0" lets run parse the value without asking whether the option was given.
    p.addOption({QStringLiteral("kind"), QStringLiteral("Visit kind: 0 outpatient (default), 1 inpatient."), QStringLiteral("KIND"), QStringLiteral("0")});
}

int run(Job &job)
{
    bool ok = false;
    const double visit = job.Positional(0).toDouble(&ok);
    if (!ok || !qIsFinite(visit)) return job.Usage(QStringLiteral("check needs a visit id number"));
    const double kind = job.arguments.value(QStringLiteral("kind")).toDouble(&ok);
    if (!ok || !qIsFinite(kind)) return job.Usage(QStringLiteral("--kind needs 0 or 1"));
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    FailureSeen failure;
    // The address of failure goes in beside Report, so failure must outlive the call below.
    const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, &failure, nullptr, &FailureSeen::Report};
    const bool answer = CheckSYJB(visit, kind, &db, &host);
    // After a failure nothing goes to standard output, so a script never reads "false" for a check
    // that did not work. True and false both exit with 0.
    if (failure.failed) return 1;
    std::printf("%s\n", answer ? "true" : "false");
    return 0;
}

}

// A const object at namespace scope is local to its file unless declared extern, and
// Subcommands.cpp has to link to this one.
extern const Subcommand CheckCommand{
    .name = "check",
    .synopsis = "VISIT [--kind 0|1]",
    .summary = "Prints true when the visit has a flagged diagnosis not registered yet, else false.",
    .declare = declare,
    .run = run,
};
