/*
 * Parses the command line, prints help and version texts, and hands a subcommand its Job. Named
 * looks the subcommand up; the caller then goes to Run when there is one and to RunWithout when
 * there is none. Each path builds its own parser, and both declare the same help option. They use
 * parse() rather than process(), so help and mistakes come back as an exit status instead of
 * ending the process inside Qt.
 */
#include "CommandLine.h"

#include "connection/ConnectionOptions.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace {

const char kDescription[] =
    "Runs the Corvane plug-in's jobs without a window, on the workstation's database: the embedded\n"
    "demo database, another file (--db FILE) or a server (--driver NAME and its options; the password\n"
    "is read from the environment variable HIS_DB_PASSWORD, never from the command line).\n"
    "Bad arguments exit with status 2, a failed job with 1.";

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));

// Help lists options in the order they are added: help, the command's own, then the connection
// options. A command that connects must not declare a name such as "db" or "host" itself, since
// the parser refuses a name already taken.
void declare(const Subcommand &command, QCommandLineParser &p)
{
    p.setApplicationDescription(QString::fromUtf8(command.summary));
    p.addOption(kHelp);
    command.declare(p);
    if (command.connects) p.addOptions(ConnectionOptions::Options());
}

// Qt's usage line with the subcommand's name after the program's.
QString helpOf(const Subcommand &command, const QCommandLineParser &p)
{
    QString text = p.helpText();
    // "Usage: corvane [options] VISIT" becomes "Usage: corvane check [options] VISIT". Without the
    // marker the text stays unchanged.
    const qsizetype options = text.indexOf(QLatin1StringView(" [options]"));
    if (options > 0) text.insert(options, u' ' + QString::fromUtf8(command.name));
    return text;
}

// The synopsis names the positional arguments before its first option.
qsizetype argumentCount(const Subcommand &command)
{
    // Counts the words before the first one starting with '-' or '['. "VISIT [--kind 0|1]" gives
    // 1, "DJID00 OUT.pdf" gives 2, and a synopsis starting with --from gives 0. Run refuses
    // surplus arguments by this count, so a synopsis must name each positional argument as one
    // word without brackets.
    const QStringList words = QString::fromUtf8(command.synopsis).split(u' ', Qt::SkipEmptyParts);
    const auto option = std::find_if(words.begin(), words.end(), [](const QString &w) { return w.startsWith(u'-') || w.startsWith(u'['); });
    return option - words.begin();
}

QString overview(const QCommandLineParser &p)
{
    QString text = p.helpText() + QStringLiteral("\nCommands:\n");
    for (const Subcommand *c : Subcommands())
        text += QStringLiteral("  %1 %2\n      %3\n").arg(QString::fromUtf8(c->name), QString::fromUtf8(c->synopsis), QString::fromUtf8(c->summary));
    return text + QStringLiteral("\ncorvane COMMAND --help describes the options of a command.\n");
}

// Every command's help after the overview, each headed by its usage line
// ("corvane check [options] VISIT:", a section of the manual page).
QString everything(const QCommandLineParser &p)
{
    QString text = overview(p);
    for (const Subcommand *c : Subcommands()) {
        // A fresh parser for each command, because several declare the same names, such as --from
        // and --db.
        QCommandLineParser own;
        declare(*c, own);
        const QString help = helpOf(*c, own);
        const qsizetype lineEnd = help.indexOf(u'\n');
        // "Usage: /usr/bin/corvane check [options] VISIT" is cut after its last slash to "corvane
        // check [options] VISIT". When the program was started without a path there is no slash,
        // and remove() takes the prefix off. A slash in the name of a positional argument would
        // cut the line too late.
        const QString usage = help.left(lineEnd).section(u'/', -1).remove(QLatin1StringView("Usage: "));
        text += QStringLiteral("\n%1:\n  %2").arg(usage, help.mid(lineEnd + 1));
    }
    return text;
}

}

namespace CommandLine {

const Subcommand *Named(const QStringList &arguments)
{
    // The first entry is the program itself. The name must come directly after it, so options
    // placed before a subcommand keep it from being found.
    if (arguments.size() < 2) return nullptr;
    const auto all = Subcommands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Subcommand *c) { return arguments.at(1) == QLatin1StringView(c->name); });
    return found == all.end() ? nullptr : *found;
}

// Compares whole words anywhere in the arguments without a parser, because main needs the answer
// before it creates the application object.
bool AsksOnlyForText(const QStringList &arguments)
{
    static const QStringList textOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"), QStringLiteral("-v"), QStringLiteral("--version")};
    return std::any_of(textOptions.begin(), textOptions.end(), [&](const QString &option) { return arguments.contains(option); });
}

int RunWithout(const QStringList &arguments)
{
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kDescription));
    p.addOption(kHelp);
    p.addOption({QStringLiteral("help-all"), QStringLiteral("Displays the help of every command too.")});
    p.addVersionOption();
    p.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("One of the commands below, with its arguments."), QStringLiteral("COMMAND [arguments]"));
    QTextStream out(stdout), err(stderr);
    // An unknown option is reported here, ahead of an unknown command: "corvane foo --bar"
    // complains about --bar.
    if (!p.parse(arguments)) {
        err << p.errorText() << "\n(corvane --help lists the commands)\n";
        return 2;
    }
    // The order of these tests decides when several are given: --help-all wins over --help, and
    // --help over --version. They also come before the command check, so "corvane foo --help"
    // prints the overview and exits with 0.
    if (p.isSet(QStringLiteral("help-all"))) {
        out << everything(p);
        return 0;
    }
    if (p.isSet(QStringLiteral("help"))) {
        out << overview(p);
        return 0;
    }
    if (p.isSet(QStringLiteral("version"))) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    // The size test guards at(1) in the other branch.
    if (arguments.size() < 2) err << "corvane needs a command\n";
    else err << "corvane: no such command \"" << arguments.at(1) << "\"\n";
    err << "(corvane --help lists the commands)\n";
    return 2;
}

int Run(const Subcommand &command, const QStringList &arguments)
{
    QCommandLineParser p;
    declare(command, p);
    // Job keeps references to the command and the parser, so it can be made before parsing, report
    // a parse error through Usage, and still see the parsed values later.
    Job job(command, p);
    // Drops the subcommand's name but keeps the program's, because parse() skips the first entry:
    // "corvane check 12 --kind 1" is parsed as "corvane 12 --kind 1". The caller must pass at
    // least the program and the command.
    if (!p.parse(QStringList{arguments.first()} + arguments.mid(2))) return job.Usage(p.errorText());
    // Tested before the arguments are counted or the job runs, so help works without the required
    // arguments.
    if (p.isSet(kHelp)) {
        QTextStream(stdout) << helpOf(command, p);
        return 0;
    }
    const QStringList given = p.positionalArguments();
    // Only surplus arguments are refused here: "check 12 13" expects 1, has 2 and names "13".
    // Missing ones are left to the command's run, which sees them as empty text.
    if (const qsizetype expected = argumentCount(command); given.size() > expected)
        return job.Usage(QStringLiteral("unexpected argument \"%1\"").arg(given.at(expected)));
    return command.run(job);
}

}
