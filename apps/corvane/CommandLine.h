#pragma once

#include "Subcommand.h"

#include <QStringList>

// corvane's own command line: the subcommand named first, or --help and --version.
namespace CommandLine {

// The subcommand the arguments name; null when the first argument names none.
const Subcommand *Named(const QStringList &arguments);
// Whether the arguments ask only for a help or version text, which needs neither display nor database.
bool AsksOnlyForText(const QStringList &arguments);

// Runs corvane without a subcommand: its help, its version, or a mistake. Answers the exit status.
int RunWithout(const QStringList &arguments);
// Parses the subcommand's arguments and runs it, or prints its help. Answers the exit status.
int Run(const Subcommand &command, const QStringList &arguments);

}
