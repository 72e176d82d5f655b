/*
 * Finds the subcommand first, because it decides which application object is created, and then
 * runs it or the general command line.
 */
#include "CommandLine.h"

#include <QGuiApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Subcommand *command = CommandLine::Named(arguments);
    // A job that draws text needs fonts, never a display.
    const bool drawsText = command && command->drawsText && !CommandLine::AsksOnlyForText(arguments);
    // Must be set before QGuiApplication is constructed, which reads it to load its platform
    // plugin. A platform the user has chosen is kept.
    if (drawsText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(drawsText ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    return command ? CommandLine::Run(*command, arguments) : CommandLine::RunWithout(arguments);
}
