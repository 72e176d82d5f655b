/*
 * Runs the print-pdf command as a separate process and judges it by its exit code, its error text
 * and the words that pdftotext finds in the PDF. initTestCase writes one demo database first,
 * whose path the other tests hand to the program; the test of long values changes rows and so
 * makes a database file of its own. Runs that succeed are read back through PdfText, while runs
 * that fail must exit 1 with a message and leave the target as it was. The databases and PDFs lie
 * in one temporary directory, so each test picks its own file names.
 */
#include "PdfText.h"
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The headless case report: corvane print-pdf DJID00 OUT.pdf.
class TestCorvanePrintPdf : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the demo database, set once in initTestCase. Tests that need other values must not
    // write to it, since the tests after them read the same rows.
    QString database;

    // The program is a parameter because not every run starts corvane directly: one goes through
    // /bin/sh to set a limit, another starts a copy in the temporary directory.
    static ProgramRun run(const QString &program, const QStringList &args)
    {
        return ProgramRun::WithoutDisplay(program, args); // no display: the program must manage alone
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so a machine without pdftotext reports no
        // failures.
        if (!PdfToTextInstalled()) QSKIP("pdftotext (poppler-utils) is not installed");
        database = dir.filePath(QStringLiteral("demo.db"));
        TestDatabase data(HostSchema::Content::Demo, database);
    }

    // A demo case: its data, its ticked symptoms, its numbered foods followed by the key-0 rows.
    void demoCase()
    {
        // With -layout pdftotext keeps the cells of a table row on one line of text, which the row
        // patterns below depend on.
        const QString out = dir.filePath(QStringLiteral("101.pdf"));
        const ProgramRun p = run(QStringLiteral(CORVANE), {QStringLiteral("print-pdf"), QStringLiteral("--db"), database, QStringLiteral("101"), out});
        QVERIFY2(p.exitCode == 0, qPrintable(p.err));
        const std::optional<QString> text = PdfText(out, {QStringLiteral("-layout")});
        QVERIFY(text);
        // pdftotext ends a page with a form feed, so part 0 is page 1 and part 1 is page 2. The
        // size check keeps at(1) within the list.
        const QStringList pages = text->split(u'\f');
        QVERIFY(pages.size() >= 2);
        for (const char *expected : {"食源性疾病病例报告卡", "王建国", "202600001", "440104196803120138", "细菌性食物中毒",
                                     "√ 1.发热", "38.5", "√ 10.乏力", "√ 24.恶心", "√ (32.水样便", "√ 干部职员", "√ 本县区"})
            QVERIFY2(pages.at(0).contains(QString::fromUtf8(expected)), expected);
        // The same list of symptoms must also show an unticked one without its mark, or a report
        // that ticks everything would pass.
        QVERIFY(!pages.at(0).contains(QStringLiteral("√ 2.面色潮红")));
        // Food rows 1 and 2, then the key-0 rows 3 to 5 with nothing but their number.
        const QStringList lines = pages.at(1).split(u'\n');
        // Whole lines: the number, then the row's cells.
        auto lineOf = [&lines](const char *pattern) { return lines.indexOf(QRegularExpression(QString::fromUtf8(pattern))); };
        const qsizetype first = lineOf("\\s*1\\s+白切鸡.*");
        const qsizetype second = lineOf("\\s*2\\s+凉拌黄瓜.*");
        const qsizetype blank3 = lineOf("\\s*3\\s+是\\s+否\\s+未知\\s*");
        const qsizetype blank5 = lineOf("\\s*5\\s+是\\s+否\\s+未知\\s*");
        // indexOf gives -1 for a line that is not there, so this one chain checks both presence
        // and order: if row 3 were missing, second < -1 would be false.
        QVERIFY2(first >= 0 && first < second && second < blank3 && blank3 < blank5, qPrintable(pages.at(1)));
        QVERIFY(pages.at(1).contains(QStringLiteral("BB202611260001")));
    }

    // Long values grow their cells, so that every character prints: the manufacturer and food name on page 2,
    // the address and history on page 1 (found in order: wrapped cells side by side interleave in the text).
    void longValuesPrintedWhole()
    {
        // repeated() makes the text long enough to wrap and left() cuts it to a fixed length, here
        // 90 characters, so the expected value is exactly what goes into the database.
        const QString food = QStringLiteral("白切鸡（清远走地鸡整只约一点五公斤配姜葱蓉蘸料及酱油餐厅自制当日中午出品部分切件冷藏后再次出售）").repeated(2).left(90);
        const QString maker = QStringLiteral("广东省广州市白云区太和镇某某食品有限公司委托方广州某某餐饮管理有限公司生产许可证号SC10444011100001").repeated(3).left(190);
        const QString address = QStringLiteral("北京路一百二十八号之一至之三大院内东侧第二栋副楼一单元十六层一六零三房近地铁站C出口");
        const QString history = QStringLiteral("高血压病史十年规律服用硝苯地平缓释片二型糖尿病五年二甲双胍控制青霉素过敏").repeated(4);
        const QString file = dir.filePath(QStringLiteral("long.db"));
        {
            // The block ends the TestDatabase before the program opens the same file.
            TestDatabase data(HostSchema::Content::Demo, file);
            data.Add(QStringLiteral("update YS_SYSPMX set SPMC00='%1', SCCJ00='%2' where ID0000=101;"
                                    "update YS_SYJBDJ set BRLXDZ='%3', BS0000='%4' where DJID00=101;")
                         .arg(food, maker, address, history));
        }
        const QString out = dir.filePath(QStringLiteral("long.pdf"));
        const ProgramRun p = run(QStringLiteral(CORVANE), {QStringLiteral("print-pdf"), QStringLiteral("--db"), file, QStringLiteral("101"), out});
        QVERIFY2(p.exitCode == 0, qPrintable(p.err));
        std::optional<QString> text = PdfText(out, {QStringLiteral("-layout")});
        QVERIFY(text);
        // Wrapping puts line breaks and padding inside a value, so white space is taken out before
        // the characters are looked for.
        text->remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString &value : {food, maker, address, history}) {
            qsizetype at = 0;
            for (const QChar c : value) at = at < 0 ? at : text->indexOf(c, at) + 1;
            QVERIFY2(at > 0, qPrintable(value));
        }
    }

    // Each row spoils one argument and names the text that the error must contain, so that the
    // user learns which argument was at fault.
    void failures_data()
    {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such registration") << "999" << "out.pdf" << "999";
        // The number must be the whole argument: 1x is refused and not read as registration 1.
        QTest::newRow("not a number") << "1x" << "out.pdf" << "1x";
        // Registration 101 exists, so only the missing folder can make this run fail. The program
        // must not create the folder.
        QTest::newRow("folder missing") << "101" << "missing/out.pdf" << "missing/out.pdf";
    }

    void failures()
    {
        QFETCH(QString, registration);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString out = dir.filePath(output);
        const ProgramRun p = run(QStringLiteral(CORVANE), {QStringLiteral("print-pdf"), QStringLiteral("--db"), database, registration, out});
        QCOMPARE(p.exitCode, 1);
        const QString error = p.err;
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!QFile::exists(out));
    }

    void unwritableTargetsKeepWhatIsThere_data()
    {
        QTest::addColumn<QString>("target");
        // The word selects the branch in the test and also becomes the file's name, so each row
        // has its own target.
        QTest::newRow("disk full") << "full disk";
        QTest::newRow("named pipe") << "named pipe";
    }

    // Exit 1 with the target named; the old PDF stays byte for byte, a pipe stays a pipe.
    void unwritableTargetsKeepWhatIsThere()
    {
        QFETCH(QString, target);
        const QString out = dir.filePath(target + QStringLiteral(".pdf"));
        const QStringList args{QStringLiteral("print-pdf"), QStringLiteral("--db"), database, QStringLiteral("101"), out};
        QByteArray old;
        // A pipe has no old content to keep, so only the other branch first prints a real PDF,
        // without any limit, and remembers its bytes.
        if (target == u"named pipe") QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else {
            QCOMPARE(run(QStringLiteral(CORVANE), args).exitCode, 0);
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            old = f.readAll();
        }
        // Room for the database's shared memory, not for the report; writing past it fails instead of ending the program.
        const ProgramRun p = target == u"full disk"
                               ? run(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 128; exec \"$0\" \"$@\""),
                                                                            QStringLiteral(CORVANE)} + args)
                               : run(QStringLiteral(CORVANE), args);
        // The shell counts ulimit -f in blocks of 512 bytes, so 128 stops a file at 65536 bytes.
        // An ignored signal stays ignored across exec, so the write returns an error that the
        // program can report with exit 1.
        QCOMPARE(p.exitCode, 1);
        // The message must give the path the user typed, not the name of a temporary .part file.
        QVERIFY2(p.err.contains(out) && !p.err.contains(QStringLiteral(".part")), qPrintable(p.err));
        // isFile is false for a pipe; it would turn true if a finished PDF had been renamed over
        // it.
        if (target == u"named pipe") QVERIFY(!QFileInfo(out).isFile());
        else {
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        // Without QDir::Hidden a leftover whose name starts with a dot would not be listed.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A copy of the program with no template beside it.
    void missingTemplate()
    {
        const QString program = dir.filePath(QStringLiteral("corvane"));
        // QFile::copy carries the permissions over too, so the copy can be executed.
        QVERIFY(QFile::copy(QStringLiteral(CORVANE), program));
        const QString out = dir.filePath(QStringLiteral("none.pdf"));
        const ProgramRun p = run(program, {QStringLiteral("print-pdf"), QStringLiteral("--db"), database, QStringLiteral("101"), out});
        QCOMPARE(p.exitCode, 1);
        QVERIFY(p.err.contains(QStringLiteral("模板文件不存在")));
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_GUILESS_MAIN(TestCorvanePrintPdf)
#include "tst_corvaneprintpdf.moc"
