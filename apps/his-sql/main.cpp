/*
 * Runs SQL statements on an embedded database file and prints their results. The file is checked
 * and opened first, then the statements are taken from the arguments or, when there are none, from
 * standard input, and runStatements executes them in order on the named connection. Results go to
 * standard output and messages to standard error. A missing --db exits with 2, a file or statement
 * that fails with 1.
 */
#include "hostschema.h"
#include "platform/oradb/oradb.h"
#include "sqlshell.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("his-sql"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs Oracle SQL on an embedded HIS database. Statements come from the arguments, one each, or from\n"
        "standard input, each ended by ';' at the end of a line or by a line holding only '/'.\n"
        "Uncommitted work is rolled back at the end."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Database file."), QStringLiteral("FILE"));
    const QCommandLineOption initOption(QStringLiteral("init"),
                                        QStringLiteral("Create FILE with the schema and demo data when it does not exist."));
    parser.addOption(dbOption);
    parser.addOption(initOption);
    parser.addPositionalArgument(QStringLiteral("STATEMENT"), QStringLiteral("Statements to run, in order."), QStringLiteral("[STATEMENT ...]"));
    // process() ends the program itself for --help, --version and unknown options, so the code
    // below sees only valid options.
    parser.process(app);

    QTextStream err(stderr);
    const QString file = parser.value(dbOption);
    if (file.isEmpty()) {
        err << "his-sql: --db FILE is required\n";
        return 2;
    }
    // Checked before openDemoFile, so a mistyped name without --init creates no new file.
    if (!parser.isSet(initOption) && !QFileInfo::exists(file)) {
        err << "his-sql: " << file << " does not exist (use --init to create it)\n";
        return 1;
    }
    QString error;
    if (!HostSchema::openDemoFile(file, QStringLiteral("his-sql"), &error)) {
        err << "his-sql: " << error << '\n';
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("his-sql"));
    QStringList statements = parser.positionalArguments();
    // Each argument is passed on whole as one statement; only standard input is split at ';' and
    // '/'. It is read to its end before the first statement runs.
    if (statements.isEmpty()) {
        QTextStream in(stdin);
        statements = splitStatements(in);
    }
    QTextStream out(stdout);
    // Stops at the first statement that fails; rows of the earlier ones have been printed by then,
    // and later ones do not run.
    const bool ok = runStatements(db, statements, out, err);
    out.flush();
    // The query lives inside runStatements, so none is open on the connection here.
    db.close();
    return ok ? 0 : 1;
}
