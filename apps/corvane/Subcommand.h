#pragma once

#include <QCommandLineParser>
#include <QSqlDatabase>
#include <QString>
#include <span>

class Job;

// One job of corvane. Each is defined in a file of its own and listed in
// Subcommands.cpp.
struct Subcommand {
    const char *name;     // corvane NAME
    const char *synopsis; // its arguments as its usage line shows them, the positional ones first
    const char *summary;  // its line in corvane --help
    void (*declare)(QCommandLineParser &parser); // adds its own options and positional arguments
    int (*run)(Job &job); // the exit status: 0 done, 1 failed, 2 bad arguments
    bool connects = true;   // takes --db and the server options
    bool drawsText = false; // needs fonts: runs in a QGuiApplication, offscreen unless a platform is chosen
};

std::span<const Subcommand *const> Subcommands();

// A subcommand's run: its parsed command line, the database its options name,
// and the program's ways of telling.
class Job {
public:
    Job(const Subcommand &command, const QCommandLineParser &arguments) : arguments(arguments), command(command) {}

    const QCommandLineParser &arguments;
    // The subcommand's own positional argument at index; empty when not given.
    QString Positional(int index) const { return arguments.positionalArguments().value(index); }

    // Opens the database of --db or the server options; false once it has said why.
    bool OpenDatabase(QSqlDatabase &db) const;

    // A mistake in the arguments, with the usage line: answers 2.
    int Usage(const QString &mistake) const;
    // A failed job: "corvane: MESSAGE" on standard error, answers 1.
    static int Fail(const QString &message);
    // Said on standard error while the job goes on.
    static void Tell(const QString &message);

    QString UsageLine() const;

private:
    const Subcommand &command;
};
