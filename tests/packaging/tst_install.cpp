/*
 * Installs the build into a temporary root once and then examines the result. Some tests look at
 * files and links, others start the installed programs through run and judge exit status, standard
 * output and standard error. Databases and other output go into a second temporary folder. Paths
 * such as BINDIR and PROGRAMDIR, the version and the optional parts come in as macros from the
 * build.
 */
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

// The build installed into an empty root, as a package puts it on a workstation,
// and the installed programs started through their links on the PATH.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // Kept apart from root so that what the programs write doesn't mix with what was installed.
    // QTemporaryDir deletes both folders when the test object goes.
    QTemporaryDir work;

    // The path must begin with a slash, as it is simply appended to the root.
    QString installed(const QString &path) const { return root.path() + path; }

    // An exit code of -1 stands for a program that crashed, so it matches neither 0 nor the 1 some
    // tests expect.
    struct Run {
        int exitCode = -1;
        QString out, err;
    };

    // Runs an installed program the way a user does: no display, no Qt platform
    // chosen, a home of its own.
    Run run(const QString &program, const QStringList &arguments, const QStringList &extraEnvironment = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test may itself run on a desktop; without removing these, the programs would inherit
        // its display or a platform chosen for the tests.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Keeps the programs from reading or writing the data folder of whoever runs the tests.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), work.filePath(QStringLiteral("data")));
        // Entries have the form NAME=value and are split at the first equals sign, so the value
        // may contain more of them: "LD_DEBUG=files" sets LD_DEBUG to "files".
        for (const QString &entry : extraEnvironment)
            environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QProcess process;
        process.setProcessEnvironment(environment);
        // Goes through the link in BINDIR rather than the file in PROGRAMDIR, so a program has to
        // find its neighbours from its real place.
        process.start(installed(QStringLiteral(BINDIR "/") + program), arguments);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // Shared by the _data functions of two tests. It isn't a slot, so QTest doesn't take it for a
    // test.
    static void addPrograms()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("workstation") << "his-workstation";
        QTest::newRow("headless jobs") << "corvane";
        QTest::newRow("sql shell") << "his-sql";
    }

private slots:
    // QTest runs this once before the tests and skips them if it fails, so they can rely on a
    // finished installation.
    void initTestCase()
    {
        QVERIFY(root.isValid() && work.isValid());
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the absolute install paths, so nothing lands in the real
        // system folders.
        environment.insert(QStringLiteral("DESTDIR"), root.path());
        install.setProcessEnvironment(environment);
        install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR)});
        // Installing may take up to two minutes; a program started by run gets one.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("workstation") << PROGRAMDIR "/his-workstation";
        QTest::newRow("headless jobs") << PROGRAMDIR "/corvane";
        QTest::newRow("sql shell") << PROGRAMDIR "/his-sql";
        QTest::newRow("plug-in by the name hosts load") << PROGRAMDIR "/libCorvane.so";
        // The soname carries the first part of the version: a VERSION of 2.3.1 would give
        // libCorvane.so.2.
        QTest::newRow("plug-in by its soname") << PROGRAMDIR "/libCorvane.so." + QString(VERSION).section(u'.', 0, 0);
        QTest::newRow("header for hosts") << INCLUDEDIR "/corvane.h";
        QTest::newRow("desktop entry") << DATADIR "/applications/his-workstation.desktop";
        QTest::newRow("icon") << DATADIR "/icons/hicolor/scalable/apps/his-workstation.svg";
        QTest::newRow("readme") << DATADIR "/doc/corvane/README.md";
        QTest::newRow("copyright") << DATADIR "/doc/corvane/copyright";
        QTest::newRow("changelog") << DATADIR "/doc/corvane/changelog.gz";
#ifdef WITH_MANPAGES
        // Manuals and the report template are expected if the build was configured with them.
        QTest::newRow("manual of the workstation") << MANDIR "/man1/his-workstation.1.gz";
        QTest::newRow("manual of the headless jobs") << MANDIR "/man1/corvane.1.gz";
        QTest::newRow("manual of the sql shell") << MANDIR "/man1/his-sql.1.gz";
#endif
#ifdef WITH_TEMPLATE
        QTest::newRow("report template beside the programs") << PROGRAMDIR "/食源疾病报告.fr3";
#endif
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        const QFileInfo file(installed(path));
        // For a link, exists looks at its target, so a dangling library link fails here too.
        QVERIFY2(file.exists(), qPrintable(path));
        QVERIFY(file.size() > 0);
    }

    void linksOnThePathLeadIntoTheProgramFolder_data() { addPrograms(); }

    void linksOnThePathLeadIntoTheProgramFolder()
    {
        QFETCH(QString, program);
        const QFileInfo link(installed(QStringLiteral(BINDIR "/") + program));
        QVERIFY(link.isSymLink());
        // Relative, so that the link holds in whatever root the files are unpacked.
        QVERIFY(std::filesystem::read_symlink(link.filePath().toStdString()).is_relative());
        // Both sides are resolved fully, because the temporary root may itself lie behind a link.
        QCOMPARE(link.canonicalFilePath(), QFileInfo(installed(QStringLiteral(PROGRAMDIR "/") + program)).canonicalFilePath());
    }

    // Debian's conventions: the text on standard output, status 0, and no display needed.
    void versionAndHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("pattern");
        for (const char *program : {"his-workstation", "corvane", "his-sql"}) {
            const QString name = QString::fromLatin1(program);
            // The pattern covers the whole output: one line with name and version, nothing before
            // or after. Escaping keeps a dot in the version from matching any character.
            const QString version = QStringLiteral("^%1 %2\n$").arg(name, QRegularExpression::escape(QStringLiteral(VERSION)));
            const QString usage = QStringLiteral("^Usage: \\S*/%1 \\[options\\].*\n  -v, --version ").arg(name);
            QTest::addRow("%s --version", program) << name << "--version" << version;
            QTest::addRow("%s -v", program) << name << "-v" << version;
            QTest::addRow("%s --help", program) << name << "--help" << usage;
            QTest::addRow("%s -h", program) << name << "-h" << usage;
        }
    }

    void versionAndHelp()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, pattern);
        const Run result = run(program, {option});
        // Compared before the exit code, so that a failure reports the program's own message
        // first.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(result.out).hasMatch(), qPrintable(result.out));
    }

    void unknownOptionIsAnErrorOnStandardError_data() { addPrograms(); }

    void unknownOptionIsAnErrorOnStandardError()
    {
        QFETCH(QString, program);
        const Run result = run(program, {QStringLiteral("--no-such-option")});
        QVERIFY(result.exitCode != 0);
        // Nothing may go to standard output, where a script would take it for a result.
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(QStringLiteral("no-such-option")), qPrintable(result.err));
    }

    // Started through its link, the workstation loads the plug-in installed beside it,
    // not the one of the build tree, and creates a fresh demo database before it finds no display.
    void workstationThroughItsLinkUsesTheInstalledPlugin()
    {
        const QString database = work.filePath(QStringLiteral("fresh.db"));
        // LD_DEBUG=files makes the dynamic loader report the files it handles on standard error,
        // which is how the test learns which plug-in was loaded.
        const Run result = run(QStringLiteral("his-workstation"), {QStringLiteral("--db"), database, QStringLiteral("--init")},
                               {QStringLiteral("LD_DEBUG=files")});
        // Status 1 is the expected end here, since the program has no display to open its window
        // on.
        QCOMPARE(result.exitCode, 1);
        // The path includes the temporary root, so a copy from the build tree can't satisfy it.
        // The loader's trace is long; a failure prints its last 2000 characters.
        QVERIFY2(result.err.contains(installed(QStringLiteral(PROGRAMDIR "/libCorvane.so"))), qPrintable(result.err.right(2000)));
        QVERIFY(result.err.contains(QStringLiteral("no display")));
        QVERIFY(QFileInfo::exists(database));
    }

    void checkThroughItsLinkMakesAFreshDatabase()
    {
        const QString database = work.filePath(QStringLiteral("check.db"));
        const Run result = run(QStringLiteral("corvane"), {QStringLiteral("check"), QStringLiteral("--db"), database, QStringLiteral("--init"), QStringLiteral("0")});
        QCOMPARE(result.exitCode, 0);
        // A negative answer is a result and not an error: "false" is printed and the status
        // remains 0.
        QCOMPARE(result.out, QStringLiteral("false\n"));
        QVERIFY(QFileInfo::exists(database));
    }

    void workstationWithoutDisplaySaysSo()
    {
        // Runs without the loader's trace, so a failure shows the plain message.
        const Run result = run(QStringLiteral("his-workstation"), {QStringLiteral("--db"), work.filePath(QStringLiteral("window.db")), QStringLiteral("--init")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("no display")), qPrintable(result.err));
    }

    void sqlShellThroughItsLinkOpensTheDatabase()
    {
        const QString database = work.filePath(QStringLiteral("shell.db"));
        const Run result = run(QStringLiteral("his-sql"), {QStringLiteral("--db"), database, QStringLiteral("--init"),
                                                           QStringLiteral("select count(*) N from XT_ICD900 where SFSYJB='Y'")});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // The first line is the column name and the second the count, so section 1 is the number.
        // It must be above zero: --init has to fill the disease table, not just create it.
        QVERIFY2(result.out.startsWith(QStringLiteral("N\n")) && result.out.section(u'\n', 1, 1).toInt() > 0, qPrintable(result.out));
    }

    // Printing looks for the template beside the running executable: started through
    // the link, that is the program folder, not the folder of the link.
    void reportThroughTheLinkFindsTheInstalledTemplate()
    {
#ifndef WITH_TEMPLATE
        QSKIP("no report template in this build");
#else
        const QString database = work.filePath(QStringLiteral("report.db"));
        // This run creates the database and fetches the lowest registration number from it; the
        // second run opens the same file without --init and prints that registration.
        const Run registration = run(QStringLiteral("his-sql"), {QStringLiteral("--db"), database, QStringLiteral("--init"),
                                                                 QStringLiteral("select min(DJID00) DJID00 from YS_SYJBDJ")});
        QCOMPARE(registration.exitCode, 0);
        const QString registrationId = registration.out.section(u'\n', 1, 1);
        // toLongLong gives 0 for text that is no number, so a missing or empty row stops the test
        // before anything is printed.
        QVERIFY2(registrationId.toLongLong() > 0, qPrintable(registration.out));
        const QString pdf = work.filePath(QStringLiteral("report.pdf"));
        const Run result = run(QStringLiteral("corvane"), {QStringLiteral("print-pdf"), QStringLiteral("--db"), database, registrationId, pdf});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes; the content beyond them is not examined.
        QVERIFY(file.read(5) == "%PDF-");
#endif
    }
};

// The test starts other processes and shows no window, so it makes do without a GUI application
// and a display of its own.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
