/*
 * Runs report expressions and display formats through the whole engine and judges them by the text
 * that lands on the prepared page. The data slots hand template text, attributes and the wanted
 * output to their test slots, which mostly go through one helper: it puts a single memo in a
 * master band over one fixed row and returns the placed object with the notices. A good expression
 * has to leave the notices empty, while a bad one has to print verbatim and leave exactly one. The
 * remaining tests build their own templates, for typed NULLs from a database, the page count and
 * invisible bands.
 */
#include "TemplateFixture.h"

#include <QTest>

using namespace Report;
using TemplateFixture::Prepare;
using namespace TemplateFixture;

// Expressions, functions, variables and display formats, judged by what a memo prints and where.
class TestExpressions : public QObject {
    Q_OBJECT

    Rows rows;

    // One row of typical stored values: a fraction, a whole number, padded text, a date as text, NULL, zero, a flag.
    const DataSource *caseRow()
    {
        return rows.Make({"N", "I", "S", "D", "E", "Z", "Y", "K"},
                         {{1234.5, 3, QStringLiteral("  abc "), QStringLiteral("2026-01-15 08:30:00"), QVariant(), 0, QStringLiteral("Y"),
                           QStringLiteral("20260115")}});
    }

    // The values are expressions, not plain text: the hospital name carries its own apostrophes,
    // written as &#39;, and 双倍 is <ds."I"> * 2, which gives 6 on the case row. 自己 refers to itself
    // and is there for the unevaluable cases; the first item has a name and no Value.
    static const QString &variables()
    {
        static const QString v = QStringLiteral("<Variables><item Name=\" 医院信息\"/><item Name=\"医院\" Value=\"&#39;人民医院&#39;\"/>"
                                                "<item Name=\"双倍\" Value=\"&#60;ds.&#34;I&#34;&#62; * 2\"/><item Name=\"空\" Value=\"\"/>"
                                                "<item Name=\"自己\" Value=\"&#60;自己&#62; + 1\"/></Variables>");
        return v;
    }

    // The text of a memo printed in a master band over the case row, and where it printed.
    std::pair<PlacedObject, QStringList> printed(const QString &memoXml)
    {
        // Takes the first object of the first page, so the memo passed in must be the first thing
        // printed. Variables are part of every template built here, whether or not the memo uses
        // them. The result holds copies, because the prepared report ends with this call.
        const auto ds = caseRow();
        const PreparedReport r = Prepare(Xml(BandXml("TfrxMasterData", "M", 20, 20, memoXml, "DataSetName=\"ds\""), variables()), {{"ds", ds}});
        return {r.pages.at(0).objects.at(0), r.notices};
    }

private slots:
    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("angle-bracket field") << "[<ds.\"S\">]" << "  abc ";
        QTest::newRow("unquoted field") << "[<ds.I>]" << "3";
        QTest::newRow("arithmetic") << "[<ds.\"I\"> * 2 + 1]" << "7";
        // (3 + 1) * 2 - 10 / 4 is 8 - 2.5, so the slash divides to a fraction even between whole
        // numbers; div and mod in the next row stay whole.
        QTest::newRow("precedence and parentheses") << "[(<ds.\"I\"> + 1) * 2 - 10 / 4]" << "5.5";
        QTest::newRow("div and mod") << "[17 div 5] [17 mod 5]" << "3 2";
        QTest::newRow("negative") << "[-<ds.\"N\">]" << "-1234.5";
        QTest::newRow("concatenation") << "['编号' + <ds.\"K\"> + '号']" << "编号20260115号";
        // Plus adds when the text reads as a number, 3 + '4' being 7, and joins when it does not,
        // as in the next row.
        QTest::newRow("number and numeric text add") << "[<ds.\"I\"> + '4']" << "7";
        QTest::newRow("text and number join") << "['共' + <ds.\"I\"> + '例']" << "共3例";
        // The brackets inside the apostrophes are text: they neither open nor close an expression.
        QTest::newRow("NULL joins as nothing") << "['[' + <ds.\"E\"> + ']']" << "[]";
        QTest::newRow("comparison") << "[<ds.\"N\"> > 1000] [<ds.\"I\"> <> 3] [<ds.\"S\"> = '  abc ']" << "True False True";
        // Compared as text, '20260115' would come before '9' and give False; True shows that the
        // comparison was made on numbers.
        QTest::newRow("numeric text compares as number") << "[<ds.\"K\"> > 9]" << "True";
        // NULL equals an empty text but not zero, so a missing value can be told from a stored 0.
        QTest::newRow("NULL is blank") << "[<ds.\"E\"> = ''] [<ds.\"E\"> = 0]" << "True False";
        QTest::newRow("and or not") << "[(<ds.\"I\"> = 3) and not (<ds.\"Z\"> = 1) or False]" << "True";
        // In Pascal itself "and" binds tighter than "=", which would pair 3 with the Y field here.
        // Templates are read the other way round, so the parentheses of the row above are
        // optional.
        QTest::newRow("comparisons bind tighter than and") << "[<ds.\"I\"> = 3 and <ds.\"Y\"> = 'Y']" << "True";
        QTest::newRow("IIF") << "[IIF(<ds.\"Y\"> = 'Y', '√', '')]" << "√";
        // Z is 0, so evaluating the other branch would divide by zero and leave a notice, which
        // the test slot does not accept.
        QTest::newRow("IIF evaluates the branch taken only") << "[IIF(<ds.\"Z\"> = 0, '零', 1 / <ds.\"Z\">)]" << "零";
        // nn is the minutes, and text in double quotes is copied as it is. The stored value is
        // text and is read as a date and time first.
        QTest::newRow("FormatDateTime") << "[FormatDateTime('yyyy\"年\"m\"月\"d\"日\" hh:nn', <ds.\"D\">)]" << "2026年1月15日 08:30";
        QTest::newRow("FormatFloat") << "[FormatFloat('#,##0.00', <ds.\"N\"> * 10)]" << "12,345.00";
        // Positions count from 1: two characters from the third of 食源性疾病 are 性疾, and b is the
        // fourth character of the padded text, whose length of 6 includes its spaces.
        QTest::newRow("Copy Trim Length Pos") << "[Copy('食源性疾病', 3, 2)] [Trim(<ds.\"S\">)] [Length(<ds.\"S\">)] [Pos('b', <ds.\"S\">)]"
                                              << "性疾 abc 6 4";
        QTest::newRow("UpperCase LowerCase") << "[UpperCase('a05.9')] [LowerCase('ABC')]" << "A05.9 abc";
        QTest::newRow("IntToStr StrToInt") << "[IntToStr(<ds.\"I\"> + 1)] [StrToInt('12') + 1]" << "4 13";
        // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike qRound.
        QTest::newRow("Round to even") << "[Round(2.5)] [Round(3.5)] [Round(-1.6)]" << "2 4 -2";
        // The expected texts are constants, so the fixture's Prepare has to print at that fixed
        // moment and not at the current time.
        QTest::newRow("Date Time Now") << "[Date] [Time] [Now] [FormatDateTime('yyyy.mm.dd', Date)]"
                                       << "2026-03-04 05:06:07 2026-03-04 05:06:07 2026.03.04";
        QTest::newRow("Line Page") << "[Line]/[Line#] [Page]/[Page#]/[TotalPages#]" << "1/1 1/1/1";
        // A variable's expression is evaluated before it is used: 3 * 2 + 1 is 7. A name works
        // with or without angle brackets.
        QTest::newRow("report variables") << "[医院] [<医院>] [双倍 + 1] [<空>]" << "人民医院 人民医院 7 ";
        QTest::newRow("text with a bracket inside") << "[IIF(True, '[是]', '否')]" << "[是]";
        // The pair #13#10 becomes one line break in the placed text, not two characters.
        QTest::newRow("character codes") << "['甲'#13#10'乙']" << "甲\n乙";
        QTest::newRow("function names in any case") << "[uppercase('x')] [iif(true, 1, 2)]" << "X 1";
    }

    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        // The fetched variable hides the helper of the same name, hence the explicit this.
        const auto [memo, notices] = this->printed(Memo("M1", text));
        QCOMPARE(memo.object.text, printed);
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'\n')));
        QCOMPARE(memo.object.rect.topLeft(), QPointF(10 * kUnitsPerMm, 10 * kUnitsPerMm)); // the band's place, first on the page
    }

    // What cannot be evaluated prints as it stands and is said once, naming the object.
    void unevaluable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown function") << "[Median(<ds.\"N\">)]";
        QTest::newRow("unknown field") << "[<ds.\"NOSUCH\"> + 1]";
        // An unknown data set inside an expression is a notice while printing; one named by a
        // DataSetName attribute stops the template from loading at all.
        QTest::newRow("unknown data set") << "[<other.\"N\">]";
        QTest::newRow("unknown name") << "[Nobody]";
        QTest::newRow("division by zero") << "[1 / <ds.\"Z\">]";
        QTest::newRow("text in arithmetic") << "[<ds.\"S\"> * 2]";
        QTest::newRow("StrToInt of a word") << "[StrToInt('abc')]";
        QTest::newRow("IntToStr of a fraction") << "[IntToStr(<ds.\"N\">)]";
        QTest::newRow("wrong argument count") << "[Copy('abc')]";
        QTest::newRow("incomplete") << "[1 + ]";
        QTest::newRow("unbalanced parenthesis") << "[(1 + 2]";
        QTest::newRow("variable naming itself") << "[自己]";
        // 5000 nested parentheses must end in a notice like any other bad expression, so the
        // evaluator may not recurse as deep as the text asks.
        QTest::newRow("deep nesting") << "[" + QString(5000, u'(') + "1" + QString(5000, u')') + "]";
    }

    void unevaluable()
    {
        QFETCH(QString, text);
        // The characters on both sides show that the surrounding text still prints and that the
        // failed expression keeps its brackets.
        const auto [memo, notices] = printed(Memo("M1", "前" + text + "后"));
        QCOMPARE(memo.object.text, "前" + text + "后");
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().contains(QStringLiteral("“M1”")));
    }

    void displayFormats_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        // The format goes in through one arg call, and further attributes are appended with a
        // plus. A second arg call would take the "%2" in "%2.2f" for a place marker and spoil the
        // format.
        const QString numeric = "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%1\"";
        QTest::newRow("%2.2f") << numeric.arg("%2.2f") << "[<ds.\"N\">]" << "1234.50";
        QTest::newRow("%2.2n groups thousands") << numeric.arg("%2.2n") << "[<ds.\"N\"> * 1000]" << "1,234,500.00";
        QTest::newRow("%g") << numeric.arg("%g") << "[<ds.\"N\">] [<ds.\"I\">]" << "1234.5 3";
        QTest::newRow("%d") << numeric.arg("%d") << "[<ds.\"I\">]" << "3";
        QTest::newRow("%5d pads") << numeric.arg("%5d") << "[<ds.\"I\">]" << "    3";
        QTest::newRow("an over-long width pads up to 255") << numeric.arg("%999999999d") << "[<ds.\"I\">]" << QString(254, u' ') + u'3';
        QTest::newRow("%m") << numeric.arg("%m") << "[<ds.\"N\">]" << "¥1,234.50";
        QTest::newRow("text around") << numeric.arg("%.1f ℃") << "[<ds.\"N\">]" << "1234.5 ℃";
        QTest::newRow("picture mask") << numeric.arg("#,##0.0") << "[<ds.\"N\">]" << "1,234.5";
        // Both separators are swapped, so 1234.5 prints as 1.234,50.
        QTest::newRow("decimal separator") << numeric.arg("%2.2n") + " DisplayFormat.DecimalSeparator=\",\" DisplayFormat.ThousandSeparator=\".\""
                                           << "[<ds.\"N\">]" << "1.234,50";
        QTest::newRow("numeric text converts") << numeric.arg("%2.2f") << "[<ds.\"K\">]" << "20260115.00";
        QTest::newRow("%d of a fraction prints as stored") << numeric.arg("%d") << "[<ds.\"N\">]" << "1234.5";
        QTest::newRow("unconvertible prints as stored") << numeric.arg("%2.2f") << "[<ds.\"S\">]" << "  abc ";
        QTest::newRow("NULL prints nothing") << numeric.arg("%2.2f") << "[<ds.\"E\">]" << "";
        QTest::newRow("each expression formatted") << numeric.arg("%2.1f") << "[<ds.\"I\">]至[<ds.\"N\">]" << "3.0至1234.5";
        // The text is empty here and the value comes from DataField, so formats reach bound memos
        // as well as expressions.
        QTest::newRow("field of a bound memo") << numeric.arg("%2.2f") + " DataSetName=\"ds\" DataField=\"I\"" << "" << "3.00";
        const QString date = "DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"%1\"";
        QTest::newRow("yyyy-mm-dd") << date.arg("yyyy-mm-dd") << "[<ds.\"D\">]" << "2026-01-15";
        QTest::newRow("Chinese date") << date.arg("yyyy&#34;年&#34;m&#34;月&#34;d&#34;日&#34;") << "[<ds.\"D\">]" << "2026年1月15日";
        QTest::newRow("hh:nn") << date.arg("hh:nn") << "[<ds.\"D\">]" << "08:30";
        // The same letters mean two things: mm after yy is the month 01, mm after h is the minute
        // 30. A single h drops the leading zero.
        QTest::newRow("m after h is the minute") << date.arg("yy/mm/dd h:mm") << "[<ds.\"D\">]" << "26/01/15 8:30";
        QTest::newRow("compact stored date") << date.arg("yyyy.mm.dd dddd") << "[<ds.\"K\">]" << "2026.01.15 星期四";
        QTest::newRow("print date") << date.arg("yyyy年mm月") << "[Date]" << "2026年03月";
        QTest::newRow("date unconvertible prints as stored") << date.arg("yyyy-mm-dd") << "[<ds.\"S\">]" << "  abc ";
        const QString boolean = "DisplayFormat.Kind=\"fkBoolean\" DisplayFormat.FormatStr=\"%1\"";
        // The format lists the text for false first, then the one for true. The flag Y counts as
        // true, the number 0 and the failed comparison 3 > 5 as false.
        QTest::newRow("boolean flag") << boolean.arg("否,是") << "[<ds.\"Y\">] [<ds.\"Z\">] [<ds.\"I\"> > 5]" << "是 否 否";
        QTest::newRow("boolean unconvertible") << boolean.arg("否,是") << "[<ds.\"S\">]" << "  abc ";
        QTest::newRow("fkText as stored") << "DisplayFormat.Kind=\"fkText\"" << "[<ds.\"N\">]" << "1234.5";
        // The bar keeps the two results apart: nothing before it for the zero, 3.00 after it.
        QTest::newRow("HideZeros") << numeric.arg("%2.2f") + " HideZeros=\"True\"" << "[<ds.\"Z\">]|[<ds.\"I\">]" << "|3.00";
        QTest::newRow("AllowExpressions False") << "AllowExpressions=\"False\"" << "[<ds.\"I\">]" << "[<ds.\"I\">]";
        // The attribute holds the opening and closing marks parted by a comma, here <% and %>.
        // Square brackets then become plain text, and the field's own angle brackets still work
        // between the new marks.
        QTest::newRow("ExpressionDelimiters") << "ExpressionDelimiters=\"&#60;%,%&#62;\"" << "<%<ds.\"I\">%>[x]" << "3[x]";
    }

    void displayFormats()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        const auto [memo, notices] = this->printed(Memo("M1", text, attributes));
        QCOMPARE(memo.object.text, printed);
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'\n')));
    }

    void numberColumnNulls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("format");
        QTest::newRow("%2.2f") << "fkNumeric" << "%2.2f";
        QTest::newRow("%d") << "fkNumeric" << "%d";
        QTest::newRow("picture mask") << "fkNumeric" << "#,##0.0";
        QTest::newRow("boolean") << "fkBoolean" << "否,是";
    }

    // A NULL of a number column comes typed from the database; it prints nothing, as any NULL does.
    void numberColumnNulls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, format);
        TestDatabase database;
        database.Add("create table t(n number); insert into t values (null);");
        QSqlQuery q(database.db);
        QVERIFY(q.exec("select n from t"));
        DataSet data;
        // A typed null QVariant is valid and converts to 0, so testing validity alone would print
        // 0.00 or the text for false. The case row's E has no type and cannot show this. data is
        // declared before source and so outlives it.
        data.Load(q);
        const DataSetSource source(data);
        const QString memo = Memo("M1", "[<ds.\"N\">]", QStringLiteral("DisplayFormat.Kind=\"%1\" DisplayFormat.FormatStr=\"%2\"").arg(kind, format));
        const PreparedReport r = Prepare(Xml(BandXml("TfrxMasterData", "M", 20, 20, memo, "DataSetName=\"ds\"")), {{"ds", &source}});
        QCOMPARE(Texts(r.pages.at(0)), QStringList{QString()});
    }

    // The page count inside an expression: the template is laid out again once it is known.
    void totalPagesInAnExpression()
    {
        QList<QVariantList> values;
        // 60 rows of 20 units are 1200 units, more than one page holds. On page 1 of 2 the footer
        // takes the second branch and prints 2 - 1, on page 2 it prints the closing text.
        for (int i = 0; i < 60; ++i) values << QVariantList{i};
        const auto ds = rows.Make({"N"}, values);
        const QString bands = BandXml("TfrxPageFooter", "F", 900, 20, Memo("P", "[IIF(<Page#> = <TotalPages#>, '末页', IntToStr(<TotalPages#> - <Page#>))]"))
                            + BandXml("TfrxMasterData", "M", 20, 20, Memo("R", "[<ds.\"N\">]"), "DataSetName=\"ds\"");
        const PreparedReport r = Prepare(Xml(bands), {{"ds", ds}});
        QCOMPARE(r.pages.size(), 2);
        QCOMPARE(Texts(r.pages.at(0)).last(), QStringLiteral("1"));
        QCOMPARE(Texts(r.pages.at(1)).last(), QStringLiteral("末页"));
    }

    // Invisible objects and bands print nothing; the rows of an invisible band still count.
    void invisible()
    {
        const auto ds = rows.Make({"N"}, {{1}, {2}});
        const QString bands = BandXml("TfrxMasterData", "M", 20, 20, Memo("R", "[<ds.\"N\">]") + Memo("H", "隐藏", "Visible=\"False\""), "DataSetName=\"ds\" Visible=\"False\"")
                            + BandXml("TfrxReportSummary", "S", 60, 20, Memo("C", "[COUNT(M)] [COUNT(M, 1)]") + Memo("H2", "隐藏", "Visible=\"False\""));
        const PreparedReport r = Prepare(Xml(bands), {{"ds", ds}});
        // COUNT(M) leaves out the rows of the invisible band and gives 0, COUNT(M, 1) includes
        // them and gives 2. A single entry in the list also proves that neither hidden memo was
        // placed.
        QCOMPARE(Texts(r.pages.at(0)), QStringList{"0 2"});
        QCOMPARE(r.pages.at(0).objects.at(0).object.rect.top(), 10 * kUnitsPerMm); // nothing took room above it
    }
};

QTEST_MAIN(TestExpressions)
#include "tst_expressions.moc"
