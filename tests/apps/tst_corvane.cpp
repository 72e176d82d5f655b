/*
 * Starts the corvane program with given arguments and checks its output, its error text, its exit
 * code and its data folder. Each data function fills a table, and the test it belongs to runs once
 * per row. Both tests go through run, which redirects the data folder to a temporary one, and both
 * expect that folder to be empty afterwards.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// corvane's command line: the subcommands, their help and the mistakes, none of which needs a display or a database.
class TestCorvane : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    ProgramRun run(const QStringList &args) const
    {
        // The system's environment is handed on with only the data folder changed, so a user's own
        // database stays out of the test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path()); // where a demo database would be made
        return ProgramRun::WithoutDisplay(QStringLiteral(CORVANE), args, env);
    }

private slots:
    void texts_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("pattern");
        // The version has exactly two parts: 1.2 passes, 1.2.3 does not.
        QTest::newRow("version") << QStringList{"--version"} << "^corvane \\d+\\.\\d+\n$";
        // The commands must come in this order, each at the start of a line; \S* leaves room for a
        // path before the program's name.
        QTest::newRow("help lists the commands") << QStringList{"--help"} << "^Usage: \\S*corvane \\[options\\] COMMAND.*Commands:\n  check VISIT.*\n  print-pdf DJID00 OUT.pdf.*\n  export OUT.xlsx";
        QTest::newRow("help of a command") << QStringList{"print-pdf", "--help"} << "^Usage: \\S*corvane print-pdf \\[options\\] DJID00 OUT.pdf\n.*--db <FILE>.*--driver <NAME>";
        QTest::newRow("help of a command, short") << QStringList{"check", "-h"} << "^Usage: \\S*corvane check \\[options\\] VISIT\n.*--kind <KIND>";
        QTest::newRow("help of everything") << QStringList{"--help-all"} << "Commands:.*\ncorvane check \\[options\\] VISIT:\n.*\ncorvane print-pdf .*\ncorvane export .*--dept <NUMBER>";
    }

    void texts()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, pattern);
        const ProgramRun o = run(args);
        // Compared first, so that a failing run shows its message in the report and not just an
        // exit code.
        QCOMPARE(o.err, QString());
        QCOMPARE(o.exitCode, 0);
        // The option lets .* run across line breaks, which the patterns spanning several lines of
        // help depend on.
        QVERIFY2(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(o.out).hasMatch(), qPrintable(o.out));
        QVERIFY(QDir(home.path()).isEmpty());
    }

    void mistakes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // what the message names
        QTest::newRow("no command") << QStringList{} << "corvane --help";
        QTest::newRow("no such command") << QStringList{"print"} << "\"print\"";
        // Options follow the command; before it, even one that the command knows is a mistake.
        QTest::newRow("an option first") << QStringList{"--db", "x.db", "check", "1"} << "db";
        QTest::newRow("unknown option of a command") << QStringList{"check", "1", "--status", "1"} << "usage: corvane check";
        QTest::newRow("check without a visit") << QStringList{"check"} << "visit id";
        QTest::newRow("check of a text") << QStringList{"check", "one"} << "visit id";
        QTest::newRow("check of a kind that is no number") << QStringList{"check", "1", "--kind", "in"} << "--kind";
        QTest::newRow("check of no finite number") << QStringList{"check", "nan"} << "visit id";
        QTest::newRow("check of an endless kind") << QStringList{"check", "1", "--kind", "inf"} << "--kind";
        // A second number is not taken for the kind, which has to be named with --kind.
        QTest::newRow("check with the kind not named") << QStringList{"check", "7431837", "1"} << "unexpected argument \"1\"";
        QTest::newRow("print-pdf of two files") << QStringList{"print-pdf", "101", "a.pdf", "b.pdf"} << "unexpected argument \"b.pdf\"";
        QTest::newRow("print-pdf without a file") << QStringList{"print-pdf", "101"} << "usage: corvane print-pdf DJID00 OUT.pdf";
        QTest::newRow("export without a file") << QStringList{"export"} << "usage: corvane export OUT.xlsx";
    }

    // Bad arguments exit 2 before any database is opened or made.
    void mistakes()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const ProgramRun o = run(args);
        QCOMPARE(o.exitCode, 2);
        QCOMPARE(o.out, QString());
        QVERIFY2(o.err.contains(named), qPrintable(o.err));
        QVERIFY(QDir(home.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCorvane)
#include "tst_corvane.moc"
