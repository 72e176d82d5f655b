#include "CaseReportPdf.h"
#include "CorvanePlugin.h"
#include "platform/desktop/DesktopLook.h"
#include "WorkstationOptions.h"
#include "WorkstationWindow.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kConnection = QStringLiteral("his-workstation");

struct HeadlessFailure {
    bool failed = false;
    static void Report(void *context, const char *message)
    {
        static_cast<HeadlessFailure *>(context)->failed = true;
        std::fprintf(stderr, "his-workstation: %s\n", message);
    }
};

int RunCheck(const WorkstationOptions &options, CorvanePlugin &plugin)
{
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    HeadlessFailure failure;
    const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, &failure, nullptr, &HeadlessFailure::Report};
    const bool answer = plugin.CheckSYJB(options.visitId, options.visitKind, &db, &host);
    if (failure.failed) return 1;
    std::printf("%s\n", answer ? "true" : "false");
    return 0;
}

}

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool printing = arguments.contains(QStringLiteral("--print-pdf"));
    // The check needs no window: a host may call it from a service without a display.
    // Nor do --help and --version; without a display the window is refused with a message.
    const bool headless = arguments.contains(QStringLiteral("--check")) || arguments.contains(QStringLiteral("--export"))
        || WorkstationOptions::AsksOnlyForText(arguments) || (!printing && !WorkstationOptions::HasDisplay(arguments));
    // Printing draws text, with fonts but without a display.
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(headless ? new QCoreApplication(argc, argv)
                                          : printing ? new QGuiApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("his-workstation"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    if (!headless && !printing) DesktopLook::Apply(*app);

    WorkstationOptions options;
    QString error;
    QTextStream err(stderr);
    if (!options.Parse(arguments, error)) {
        err << error << '\n';
        return 2;
    }
    if (!options.reply.isEmpty()) {
        QTextStream(stdout) << options.reply;
        return 0;
    }
    CorvanePlugin plugin;
    if (!plugin.Load(options.plugin, error) || !options.OpenDatabase(kConnection, error)) {
        err << "his-workstation: " << error << '\n';
        return 1;
    }
    if (options.check) return RunCheck(options, plugin);
    if (options.exportJob.requested) return options.exportJob.Run(QSqlDatabase::database(kConnection));
    if (printing) return RunPrintPdf(QSqlDatabase::database(kConnection), options.printRegistration, options.printFile);

    if (!qobject_cast<QApplication *>(app.get())) {
        err << "his-workstation: no display to show the workstation on (set DISPLAY)\n";
        return 1;
    }
    WorkstationWindow window(QSqlDatabase::database(kConnection), plugin, options.operatorId);
    window.show();
    return app->exec();
}
