/*
 * Splits the command line in two, so that Qt and the workstation each parse only their own
 * options. The constructor withholds the workstation's options and their values from Qt; Ours then
 * returns everything except what Qt removed from its array.
 */
#include "WorkstationArguments.h"

#include "WorkstationOptions.h"

#include <QCommandLineOption>
#include <algorithm>

namespace {

// The option an argument names ("--db FILE" or "--db=FILE"); null for any other argument.
const QCommandLineOption *optionNamed(const QList<QCommandLineOption> &options, const QString &argument)
{
    if (!argument.startsWith(QLatin1StringView("--"))) return nullptr;
    const QString name = argument.mid(2).section(u'=', 0, 0);
    const auto found = std::find_if(options.begin(), options.end(), [&](const QCommandLineOption &o) { return o.names().contains(name); });
    return found == options.end() ? nullptr : &*found;
}

}

WorkstationArguments::WorkstationArguments(int argc, char *argv[]) : all(argv, argv + argc)
{
    const QList<QCommandLineOption> own = WorkstationOptions::Options();
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QCommandLineOption *option = i > 0 ? optionNamed(own, argument) : nullptr;
        // "--db FILE" skips two arguments, "--db=FILE" only one.
        if (!option) offered.push_back(argv[i]);
        else if (!option->valueName().isEmpty() && !argument.contains(u'=')) ++i; // and its value
    }
    // Qt shortens forQt and qtCount in place, so offered keeps the list as it was for Ours to
    // compare with.
    forQt = offered;
    forQt.push_back(nullptr);
    qtCount = int(offered.size());
}

QStringList WorkstationArguments::Ours() const
{
    const auto left = forQt.begin(), leftEnd = forQt.begin() + qtCount;
    QStringList ours;
    for (char *argument : all) {
        // Compares pointers, not text, so two arguments with equal text stay distinct.
        const bool offeredToQt = std::find(offered.begin(), offered.end(), argument) != offered.end();
        if (!offeredToQt || std::find(left, leftEnd, argument) != leftEnd) ours << QString::fromLocal8Bit(argument);
    }
    return ours;
}
