/*
 * Starts the workstation: picks the application object, parses the options, loads the plug-in,
 * opens the database and shows the window. A command-line mistake exits with 2, a later failure
 * with 1.
 */
#include "CorvanePlugin.h"
#include "platform/desktop/DesktopLook.h"
#include "WorkstationArguments.h"
#include "WorkstationOptions.h"
#include "WorkstationWindow.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

const QString kConnection = QStringLiteral("his-workstation");

}

int main(int argc, char *argv[])
{
    WorkstationArguments shared(argc, argv);
    // Taken before the application object exists, so it still holds -platform, which HasDisplay
    // looks for and Qt later removes.
    const QStringList given = shared.Ours();
    // --help and --version need no display; without one the window is refused with a message.
    const bool headless = WorkstationOptions::AsksOnlyForText(given) || !WorkstationOptions::HasDisplay(given);
    // Qt keeps references to this count and array, so shared must outlive app; being declared
    // first, it is destroyed last.
    std::unique_ptr<QCoreApplication> app(headless ? new QCoreApplication(shared.QtCount(), shared.QtArguments())
                                                   : new QApplication(shared.QtCount(), shared.QtArguments()));
    QCoreApplication::setApplicationName(QStringLiteral("his-workstation"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    if (!headless) DesktopLook::Apply(*app);

    WorkstationOptions options;
    QString error;
    QTextStream err(stderr);
    // Ours is called again because Qt has now taken its own options out, which the parser would
    // refuse.
    if (!options.Parse(shared.Ours(), error)) {
        err << error << '\n';
        return 2;
    }
    if (!options.reply.isEmpty()) {
        QTextStream(stdout) << options.reply;
        return 0;
    }
    CorvanePlugin plugin;
    if (!plugin.Load(options.plugin, error) || !options.connection.Open(kConnection, error)) {
        err << "his-workstation: " << error << '\n';
        return 1;
    }
    if (headless) {
        err << "his-workstation: no display to show the workstation on (set DISPLAY)\n";
        return 1;
    }
    WorkstationWindow window(QSqlDatabase::database(kConnection), plugin, options.operatorId);
    window.show();
    return app->exec();
}
