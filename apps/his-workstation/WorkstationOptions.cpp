/*
 * Turns the command line into settings and opens the database they name. Parse fills the fields
 * and hands the export options to HeadlessExport; OpenDatabase then uses the result, for an
 * embedded file or, when a driver is named, for a server. AsksOnlyForText and HasDisplay look at
 * the raw arguments and need no Parse. After a successful Parse, a non-empty reply means that this
 * text is to be printed and the other fields were not filled.
 */
#include "WorkstationOptions.h"

#include "CorvanePlugin.h"
#include "hostschema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The variable's name, not a password; OpenDatabase reads the variable when it connects through a
// driver.
const char kPasswordVariable[] = "HIS_DB_PASSWORD";

}

QString WorkstationOptions::DemoDatabaseFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvane/demo.db");
}

// Looks for the exact words anywhere in the list, so --db x.db --help counts as well.
bool WorkstationOptions::AsksOnlyForText(const QStringList &arguments)
{
    static const QStringList textOptions = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"), QStringLiteral("-v"), QStringLiteral("--version")};
    return std::any_of(textOptions.begin(), textOptions.end(), [&](const QString &option) { return arguments.contains(option); });
}

bool WorkstationOptions::HasDisplay(const QStringList &arguments)
{
    // A variable set to an empty string counts as not set.
    const auto set = [](const char *variable) { return !qEnvironmentVariableIsEmpty(variable); };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")
        || arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform"));
}

bool WorkstationOptions::Parse(const QStringList &arguments, QString &error)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Stand-in for the hospital's doctor workstation: lists visits and calls the Corvane plug-in.\n"
        "With --driver it connects to a real server through that Qt SQL driver; the password is read\n"
        "from the environment variable HIS_DB_PASSWORD, never from the command line."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("Embedded database file (default: the demo database)."), QStringLiteral("FILE"));
    const QCommandLineOption driverOpt(QStringLiteral("driver"), QStringLiteral("Qt SQL driver of a real server, e.g. QOCI or QODBC."), QStringLiteral("NAME"));
    const QCommandLineOption databaseOpt(QStringLiteral("database"), QStringLiteral("Database name (Oracle service or ODBC DSN)."), QStringLiteral("NAME"));
    const QCommandLineOption hostOpt(QStringLiteral("host"), QStringLiteral("Server host."), QStringLiteral("HOST"));
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Server port."), QStringLiteral("PORT"));
    const QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("User name."), QStringLiteral("USER"));
    const QCommandLineOption optionsOpt(QStringLiteral("options"), QStringLiteral("Driver connect options."), QStringLiteral("OPTIONS"));
    const QCommandLineOption pluginOpt(QStringLiteral("plugin"), QStringLiteral("Path of libCorvane.so."), QStringLiteral("FILE"));
    const QCommandLineOption opOpt(QStringLiteral("operator"), QStringLiteral("Operator (doctor) id."), QStringLiteral("ID"));
    const QCommandLineOption checkOpt(QStringLiteral("check"), QStringLiteral("Headless: CheckSYJB for VISIT, prints true or false."), QStringLiteral("VISIT"));
    const QCommandLineOption initOpt(QStringLiteral("init"), QStringLiteral("Create the --db file with the demo data when it does not exist."));
    const QCommandLineOption kindOpt(QStringLiteral("kind"), QStringLiteral("Visit kind for --check: 0 outpatient, 1 inpatient; for --export also -1, both."), QStringLiteral("KIND"), QStringLiteral("0"));
    const QCommandLineOption printOpt(QStringLiteral("print-pdf"), QStringLiteral("Headless: the case report of registration DJID00 into the PDF file named after it (--print-pdf DJID00 OUT.pdf)."), QStringLiteral("DJID00"));
    p.addOptions({dbOpt, driverOpt, databaseOpt, hostOpt, portOpt, userOpt, optionsOpt, pluginOpt, opOpt, checkOpt, kindOpt, printOpt, initOpt});
    p.addOptions(HeadlessExport::Options());
    // parse, unlike process, neither prints nor exits: mistakes and help texts go back to the
    // caller through error and reply.
    if (!p.parse(arguments)) { error = p.errorText(); return false; }
    // Help and version are answered before the values are checked, so --help --kind x still
    // succeeds.
    if (p.isSet(QStringLiteral("help")) || p.isSet(QStringLiteral("help-all"))) { reply = p.helpText(); return true; }
    if (p.isSet(QStringLiteral("version"))) { reply = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'; return true; }
    databaseFile = p.isSet(dbOpt) ? p.value(dbOpt) : DemoDatabaseFile();
    createMissingDatabase = !p.isSet(dbOpt) || p.isSet(initOpt); // a mistyped --db makes no new database
    driver = p.value(driverOpt);
    databaseName = p.value(databaseOpt);
    host = p.value(hostOpt);
    user = p.value(userOpt);
    connectOptions = p.value(optionsOpt);
    // -1 stands for no port given; OpenDatabase sets a port only above 0 and otherwise leaves the
    // driver's default.
    port = p.isSet(portOpt) ? p.value(portOpt).toInt() : -1;
    plugin = p.isSet(pluginOpt) ? p.value(pluginOpt) : CorvanePlugin::DefaultPath();
    operatorId = p.value(opOpt).toInt();
    check = p.isSet(checkOpt);
    bool ok = true;
    // Without --check the value is empty and ok becomes false, hence the test of check below.
    visitId = p.value(checkOpt).toDouble(&ok);
    if (check && !ok) { error = QStringLiteral("--check needs a visit id number"); return false; }
    printRegistration = p.value(printOpt);
    // The option takes one value, so in --print-pdf 42 OUT.pdf the 42 belongs to the option and
    // OUT.pdf is the first positional argument. value(0) gives an empty string when there is none.
    printFile = p.positionalArguments().value(0);
    if (p.isSet(printOpt) && printFile.isEmpty()) { error = QStringLiteral("--print-pdf needs the registration and the PDF file: --print-pdf DJID00 OUT.pdf"); return false; }
    // The declared default of 0 makes this conversion succeed when --kind is absent.
    // HeadlessExport reads the same option again for its filter, where -1 sets no limit.
    visitKind = p.value(kindOpt).toDouble(&ok);
    if (!ok) { error = QStringLiteral("--kind needs 0 or 1"); return false; }
    return exportJob.Read(p, error);
}

bool WorkstationOptions::OpenDatabase(const QString &connectionName, QString &error) const
{
    if (driver.isEmpty()) {
        // openDemoFile can create the file, so a path given without --init is checked for
        // existence first.
        if (!createMissingDatabase && !QFileInfo::exists(databaseFile)) {
            error = QStringLiteral("%1: the database file does not exist (--init creates it)").arg(databaseFile);
            return false;
        }
        return HostSchema::openDemoFile(databaseFile, connectionName, &error);
    }
    // The connection is registered under connectionName, by which QSqlDatabase::database finds it
    // later. The settings must be in place before open, which uses them.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(databaseName);
    db.setHostName(host);
    if (port > 0) db.setPort(port);
    db.setUserName(user);
    db.setPassword(qEnvironmentVariable(kPasswordVariable));
    db.setConnectOptions(connectOptions);
    if (db.open()) return true;
    error = db.lastError().text();
    return false;
}
