/*
 * Reads the workstation's command line into its settings, or into a reply text to print instead.
 * Two static checks work on the raw arguments, because the kind of application object must be
 * chosen before Parse runs. Parse refuses the moved jobs first, then handles help and version, and
 * only then fills in the connection, plug-in path and operator. A true result with a non-empty
 * reply therefore means those settings were not read.
 */
#include "WorkstationOptions.h"

#include "CorvanePlugin.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace {

// The headless jobs that moved to corvane, with the command that runs them now.
struct MovedJob {
    const char *option;
    const char *command;
};

const MovedJob kMovedJobs[] = {
    {"--check", "corvane check VISIT --kind 0|1"},
    {"--print-pdf", "corvane print-pdf DJID00 OUT.pdf"},
    {"--export", "corvane export OUT.xlsx --from YYYYMMDD --to YYYYMMDD"},
};

}

bool WorkstationOptions::AsksOnlyForText(const QStringList &arguments)
{
    static const QStringList textOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"), QStringLiteral("-v"), QStringLiteral("--version")};
    return std::any_of(textOptions.begin(), textOptions.end(), [&](const QString &option) { return arguments.contains(option); });
}

bool WorkstationOptions::HasDisplay(const QStringList &arguments)
{
    // A variable that is set but empty counts as not set.
    const auto set = [](const char *variable) { return !qEnvironmentVariableIsEmpty(variable); };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")
        || arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform"));
}

QList<QCommandLineOption> WorkstationOptions::Options()
{
    return ConnectionOptions::Options() + QList<QCommandLineOption>{
        {QStringLiteral("plugin"), QStringLiteral("Path of libCorvane.so."), QStringLiteral("FILE")},
        {QStringLiteral("operator"), QStringLiteral("Operator (doctor) id."), QStringLiteral("ID")},
    };
}

bool WorkstationOptions::Parse(const QStringList &arguments, QString &error)
{
    // Checked before the parser, which does not know these options and would report them only as
    // unknown. "--export" and "--export=a.xlsx" match; "--exported" does not.
    for (const MovedJob &job : kMovedJobs) {
        const QString option = QLatin1StringView(job.option);
        if (std::any_of(arguments.begin(), arguments.end(), [&](const QString &a) { return a == option || a.startsWith(option + u'='); })) {
            error = QStringLiteral("his-workstation: %1 has moved to its own program: %2").arg(option, QLatin1StringView(job.command));
            return false;
        }
    }
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Stand-in for the hospital's doctor workstation: lists visits and calls the Corvane plug-in.\n"
        "With --driver it connects to a real server through that Qt SQL driver; the password is read\n"
        "from the environment variable HIS_DB_PASSWORD, never from the command line.\n"
        "The headless jobs (check, print-pdf, export) are corvane's."));
    p.addHelpOption();
    p.addVersionOption();
    p.addOptions(Options());
    // Unlike process(), parse() neither prints nor exits, so errors and help texts go back to the
    // caller.
    if (!p.parse(arguments)) { error = p.errorText(); return false; }
    if (p.isSet(QStringLiteral("help")) || p.isSet(QStringLiteral("help-all"))) { reply = p.helpText(); return true; }
    if (p.isSet(QStringLiteral("version"))) { reply = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'; return true; }
    connection.Read(p);
    plugin = p.isSet(QStringLiteral("plugin")) ? p.value(QStringLiteral("plugin")) : CorvanePlugin::DefaultPath();
    // Without --operator the value is empty and toInt gives 0, the same as the field's default.
    operatorId = p.value(QStringLiteral("operator")).toInt();
    return true;
}
