#include "TestDatabase.h"
#include "VisitRecords.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The workstation stand-in: its visits and diagnoses, its command line.
class TestWorkstation : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The caller owns the returned process; the tests put it into a unique_ptr at once.
    static QProcess *run(const QStringList &args)
    {
        auto *p = new QProcess;
        p->start(QStringLiteral(HIS_WORKSTATION), args);
        p->waitForFinished(30000);
        return p;
    }

private slots:
    // The demo's way to make a visit wait for registration: add a flagged diagnosis from the code table.
    void addingAFlaggedDiagnosisMakesTheVisitWait()
    {
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        {
            TestDatabase data(HostSchema::Content::Demo, file);
            const QList<VisitRow> visits = VisitRecords::RecentVisits(data.db, 300);
            QVERIFY(!visits.isEmpty());
            const VisitRow &visit = visits.last();
            const QList<CodeRow> codes = VisitRecords::SearchCodes(data.db, QStringLiteral("xjxswzd"), 30);
            QVERIFY(!codes.isEmpty() && codes[0].flagged);
            VisitRecords::AddDiagnosis(data.db, visit, codes[0], 1001);
            QCOMPARE(VisitRecords::Diagnoses(data.db, visit).last().code, codes[0].code);
            QProcess p;
            p.start(QStringLiteral(CORVANE), {QStringLiteral("check"), QStringLiteral("--db"), file, QString::number(visit.visitId),
                                              QStringLiteral("--kind"), QString::number(visit.kind)});
            QVERIFY(p.waitForFinished(30000));
            // A patient registered for this disease before would make it false; the demo's oldest visit has none.
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("true\n"));
        }
    }

    // Codes are found as printed or as typed in lower case, and listed as stored.
    void codeSearchFindsACodeInEitherCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as printed") << "A05";
        QTest::newRow("lower case") << "a05";
    }

    void codeSearchFindsACodeInEitherCase()
    {
        QFETCH(QString, typed);
        TestDatabase data(HostSchema::Content::Demo);
        const QList<CodeRow> codes = VisitRecords::SearchCodes(data.db, typed, 30);
        // LIKE ignores the case of ASCII letters in SQLite, so this count is the same however the
        // codes are stored. Value gives text, hence the conversion of the size.
        QCOMPARE(QString::number(codes.size()), data.Value(QStringLiteral("select count(*) from XT_ICD900 where ICD900 like 'a05%'")));
        // Without a lower bound, a table with no such codes would pass as 0 equal to 0.
        QVERIFY(codes.size() >= 5);
        // startsWith heeds case, so this proves that a search for "A05" still lists the stored
        // lower-case form.
        for (const CodeRow &c : codes) QVERIFY2(c.code.startsWith(QLatin1StringView("a05")), qPrintable(c.code));
    }

    // The headless jobs are corvane's now: the old options name the command that runs them.
    void movedJobsNameTheirCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("command");
        QTest::newRow("check") << QStringList{"--check", "7431837", "--kind", "0"} << "corvane check VISIT";
        QTest::newRow("print-pdf") << QStringList{"--print-pdf", "101", "out.pdf"} << "corvane print-pdf DJID00 OUT.pdf";
        QTest::newRow("export") << QStringList{"--export", "x.xlsx", "--from", "20260101", "--to", "20261231"} << "corvane export OUT.xlsx";
        QTest::newRow("with its value joined") << QStringList{"--check=7431837"} << "corvane check VISIT";
    }

    void movedJobsNameTheirCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, command);
        std::unique_ptr<QProcess> p(run(args));
        QCOMPARE(p->exitCode(), 2);
        QCOMPARE(p->readAllStandardOutput(), QByteArray());
        const QString error = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(error.contains(command) && error.contains(args.first().section(u'=', 0, 0)), qPrintable(error));
    }

    // Qt reads --plugin as its own option too, and would complain of it on every start;
    // the workstation in turn must not take Qt's own options for mistakes.
    void optionsReachTheirReader_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("platformVariable");
        QTest::newRow("--plugin PATH") << QStringList{"--plugin", CORVANE_LIBRARY, "--operator=1001"} << true;
        QTest::newRow("--plugin=PATH") << QStringList{"--plugin=" CORVANE_LIBRARY} << true;
        QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen", "--plugin", CORVANE_LIBRARY} << false;
    }

    void optionsReachTheirReader()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, platformVariable);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        if (platformVariable) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path()); // else Qt says which one it takes
        p.setProcessEnvironment(env);
        const QString missing = dir.filePath(QStringLiteral("missing.db"));
        // A start that gets as far as the database, which is missing, and stops there.
        p.start(QStringLiteral(HIS_WORKSTATION), args + QStringList{QStringLiteral("--db"), missing});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("his-workstation: %1: the database file does not exist (--init creates it)\n").arg(missing));
        QCOMPARE(p.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWorkstation)
#include "tst_workstation.moc"
