/*
 * Runs template-check on the standard template and on templates in the styles of several sites,
 * and compares the findings line by line. Files that cannot be read must give the reader's message
 * and exit 1. The rewrite test lets the program write a template out again, then reads both files
 * in this process and compares them as trees and as bytes. Findings are measured against the demo
 * database that initTestCase creates, so each run is given its path.
 */
#include "ProgramRun.h"
#include "TemplateDiff.h"
#include "TestDatabase.h"
#include "platform/report/TemplateReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// corvane template-check FILE [--rewrite OUT]: what of a template will not print as designed.
class TestCorvaneTemplateCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Set in initTestCase and passed as --db; the tests do not change it.
    QString database;

    static ProgramRun check(const QStringList &args)
    {
        return ProgramRun::WithoutDisplay(QStringLiteral(CORVANE), QStringList{QStringLiteral("template-check")} + args);
    }

    // STANDARD_TEMPLATE and TEMPLATES are string macros from the build: "standard" stands for the
    // one file, and any other name is taken as a file in the TEMPLATES folder.
    static QString templateFile(const QString &name)
    {
        return name == QLatin1StringView("standard") ? QStringLiteral(STANDARD_TEMPLATE) : QStringLiteral(TEMPLATES "/") + name;
    }

    // A file that cannot be opened gives an empty array, so a caller cannot tell it from an empty
    // file.
    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        database = dir.filePath(QStringLiteral("demo.db"));
        TestDatabase data(HostSchema::Content::Demo, database);
    }

    void listing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exitCode");
        // The path depends on the build, so the rows leave it out and listing() puts it in front
        // of each line.
        QTest::addColumn<QStringList>("lines"); // after the file name
        // An empty list still expects the closing line with the count 0, and it is the only row
        // here with exit 0.
        QTest::newRow("the standard template") << "standard" << 0 << QStringList{};
        QTest::newRow("a county CDC's, CRLF and decimal commas")
            << "county-cdc.fr3" << 3
            << QStringList{":2: ScriptText: 模板的脚本有语句，不会执行",
                           ":20: Memo9: 事件 OnBeforePrint 调用的脚本过程 Memo9OnBeforePrint 不会执行",
                           ":23: Memo6: 数据集“frxDBDataset1”没有字段“YYMC00”",
                           ":24: Rich1: 对象类型 TfrxRichView 不会印出"};
        // Eight findings in the order of their lines in the file, so the closing line must begin
        // with 8. They range from whole components to a single expression or display format.
        QTest::newRow("a city hospital's, tabs, a dialog and data components")
            << "city-hospital.fr3" << 3
            << QStringList{":10: ADOQuery1: 数据组件 TfrxADOQuery 不会执行",
                           ":12: DialogPage1: 对话框页不会显示",
                           ":15: Page1: 事件 OnBeforePrint 调用的脚本过程 Page1OnBeforePrint 不会执行",
                           ":22: Memo2: 数据集“frxDBDataset1”没有字段“FYZE00”",
                           ":23: Memo3: 表达式 [Format('%s岁', [<frxDBDataset1.\"BRNL00\">])] 无法计算：函数 Format 不认识",
                           ":24: Photo: 数据集“frxDBDataset1”没有字段“ZP0000”",
                           ":29: DetailData1: 事件 OnAfterData 调用的脚本过程 DetailData1OnAfterData 不会执行",
                           ":32: Memo7: 显示格式 fkCurrency 不支持"};
        QTest::newRow("a township clinic's, old set notation, no indentation")
            << "township-clinic.fr3" << 3
            << QStringList{":6: frxDBDataset4: 数据集“frxDBDataset4”不在病例报告提供的数据集中",
                           ":10: 打印人: 数据集“frxDBDataset1”没有字段“DYR000”",
                           ":21: Lab: 数据集“frxDBDataset4”不在病例报告提供的数据集中",
                           ":22: M5: 数据集“frxDBDataset4”不在病例报告提供的数据集中",
                           ":26: Chart1: 对象类型 TfrxChartView 不会印出"};
    }

    // One line per finding, "FILE:LINE: NAME: what", then the count; exit 0 with nothing to list, 3 otherwise.
    void listing()
    {
        QFETCH(QString, name);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        const QString file = templateFile(name);
        const ProgramRun p = check({QStringLiteral("--db"), database, file});
        // QVERIFY2 instead of QCOMPARE, so that a wrong exit code shows what the program printed.
        QVERIFY2(p.exitCode == exitCode, qPrintable(p.err + p.out));
        QStringList expected;
        for (const QString &line : lines) expected << file + line;
        expected << QStringLiteral("%1 处不会按设计印出。").arg(lines.size());
        // SkipEmptyParts drops the empty string after the last line break. The comparison covers
        // the whole list, so an extra finding fails as well as a missing one.
        QCOMPARE(p.out.split(u'\n', Qt::SkipEmptyParts), expected);
        // Findings are a result and not a failure, so even with exit 3 the error output must hold
        // no message under the program's own name.
        QVERIFY2(!p.err.contains(QStringLiteral("corvane:")), qPrintable(p.err));
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Empty bytes mean that the file is not created at all.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("打不开");
        QTest::newRow("not XML") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport>\n<a>\n</TfrxReport>\n") << QStringLiteral("第 4 行");
        // Well-formed XML, so the parser accepts it and only the name of the root element is
        // wrong.
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<Report/>\n") << QStringLiteral("根元素是 Report");
    }

    // A file that cannot be read: the reader's message, exit 1.
    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = dir.filePath(QStringLiteral("bad.fr3"));
        // The rows share one file name, so a file left by an earlier row must go before the
        // missing file is tested.
        QFile::remove(file);
        if (!bytes.isEmpty()) {
            // The file object ends with this block, which flushes the bytes to disk before the
            // program reads them.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const ProgramRun p = check({QStringLiteral("--db"), database, file});
        QCOMPARE(p.exitCode, 1);
        QVERIFY2(p.err.contains(message) && p.err.contains(file), qPrintable(p.err));
        // Nothing may reach the standard output, not even a count, or a script could take it for a
        // finished check.
        QCOMPARE(p.out, QString());
    }

    void rewrite_data()
    {
        QTest::addColumn<QString>("name");
        // The rows differ in line ends, indentation and unknown elements, which a writer with one
        // fixed style would change.
        QTest::newRow("the standard template") << "standard";
        QTest::newRow("CRLF") << "county-cdc.fr3";
        QTest::newRow("tabs and unknown elements") << "city-hospital.fr3";
        QTest::newRow("no indentation") << "township-clinic.fr3";
    }

    // --rewrite writes the template back through the designer's writer: the same tree, and the same bytes.
    void rewrite()
    {
        QFETCH(QString, name);
        const QString file = templateFile(name), out = dir.filePath(QStringLiteral("rewritten.fr3"));
        const ProgramRun p = check({QStringLiteral("--db"), database, file, QStringLiteral("--rewrite"), out});
        const Report::ReportTemplate original = Report::ReadTemplateAsIs(file), rewritten = Report::ReadTemplateAsIs(out);
        // The trees come first because their differences say what changed; the bytes then cover
        // layout such as line ends and indentation.
        QCOMPARE(TemplateDiff::differences(original.root, rewritten.root), QStringList());
        QCOMPARE(contents(out), contents(file));
        // Rewriting does not replace the check: the templates with findings still exit 3 although
        // the file was written.
        QCOMPARE(p.exitCode, name == QLatin1StringView("standard") ? 0 : 3);
    }
};

QTEST_MAIN(TestCorvaneTemplateCheck)
#include "tst_corvanetemplatecheck.moc"
