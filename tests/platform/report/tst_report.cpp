/*
 * Exercises the report engine from template text to output. Local helpers write small templates,
 * the prepare helper parses them against the data sets given and lays them out, and the tests then
 * look at the placed objects and the notices. Covered are field substitution, the order of bands,
 * page breaks, stretching and splitting, load errors, and the kept element tree. The last tests
 * pass prepared reports to the painter, the PDF export, a printer and the preview widget. Many
 * expected numbers rest on an A4 page with 10 mm margins and on the line layout of the template
 * helper.
 */
#include "platform/report/ReportEngine.h"
#include "PdfText.h"
#include "TemplateFixture.h"
#include "platform/report/BandStretch.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TemplateReader.h"

#include <QBuffer>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace Report;
using TemplateFixture::BandXml;
using TemplateFixture::Texts;

namespace {

// The default for templateXml's second argument. A test that passes its own attributes replaces
// all four margins, so it must name those it still needs.
const QString kMargins = QStringLiteral("LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\"");

// A template of one A4 page (margins 10 mm unless given) holding the bands given.
QByteArray templateXml(const QString &bands, const QString &pageAttributes = kMargins)
{
    // The bands begin on the fifth line of this text, and the error messages expected in
    // loadErrors_data count from there, so adding or removing a line break here shifts them. The
    // script is an empty begin and end; scriptNotRunIsSaid replaces it by its exact spelling. Both
    // strings go through one arg call, so percent signs inside the bands are left alone.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<TfrxReport Version=\"3.0\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\n"
                          "<TfrxDataPage Name=\"Data\" Height=\"1000\" Width=\"1000\"/>\n"
                          "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
                          "%2>\n%1\n"
                          "</TfrxReportPage>\n</TfrxReport>\n")
        .arg(bands, pageAttributes)
        .toUtf8();
}

// The text is escaped, so quotes and angle brackets can be written plainly. For the same reason a
// character reference such as &#13; would print literally. extra goes in unescaped and has to be
// valid XML attributes.
QString memo(const QString &name, const QString &text, const QString &extra = {})
{
    return QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"18\" Text=\"%2\" %3/>")
        .arg(name, text.toHtmlEscaped(), extra);
}

// A memo of 100 by 20 units at the place given.
QString cell(const QString &name, double left, double top, const QString &text, const QString &extra = {})
{
    // The numbers are turned into text first so that one arg call fills in all five values; a
    // percent sign in the text is then not mistaken for a place marker.
    return QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"%2\" Top=\"%3\" Width=\"100\" Height=\"20\" Text=\"%4\" %5/>")
        .arg(name, QString::number(left), QString::number(top), text.toHtmlEscaped(), extra);
}

// The memo's last line ends inside it (nothing of it clipped).
bool linesFit(const ReportObject &memo)
{
    // The lines run from top to bottom, so checking the last one is enough. An object without
    // lines counts as fitting.
    const QList<TextLine> lines = TextLines(memo);
    // A face's negative leading lets a line reach a hair below where the next one begins.
    return lines.isEmpty() || lines.last().bottom <= memo.rect.height() + 0.5;
}

PreparedReport prepare(const QByteArray &xml, const DataSets &sets = {})
{
    // The parser is told the names of the data sets and refuses a template that names another one
    // in DataSetName. Dates come from the real clock here, not from a fixed moment.
    QStringList names;
    for (const NamedDataSet &d : sets) names << d.name;
    return Prepare(ParseTemplate(xml, QStringLiteral("test.fr3"), names), sets);
}

}

class TestReport : public QObject {
    Q_OBJECT

    TemplateFixture::Rows rows;

    // A query result of one column, one row per value, as the report reads it.
    const DataSource *column(const QString &field, const QVariantList &values)
    {
        // Each value becomes a row of its own, so an empty list gives a data set with the column
        // and no rows.
        QList<QVariantList> each;
        for (const QVariant &value : values) each << QVariantList{value};
        return rows.Make({field}, each);
    }

private slots:
    void fieldSubstitution_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("quoted field") << "卡片编号：[ds.\"KPH000\"]" << QVariant("202600001") << "卡片编号：202600001";
        QTest::newRow("unquoted field") << "[ds.KPH000]" << QVariant("A") << "A";
        QTest::newRow("field name in another case") << "[ds.\"kph000\"]" << QVariant("A") << "A";
        // The angle brackets are plain text around the expression and show that NULL leaves
        // nothing between them, not even a space.
        QTest::newRow("NULL prints nothing") << "<[ds.\"KPH000\"]>" << QVariant() << "<>";
        QTest::newRow("whole number without fraction") << "[ds.\"KPH000\"]人" << QVariant(4.0) << "4人";
        QTest::newRow("fraction kept") << "[ds.\"KPH000\"]℃" << QVariant(38.5) << "38.5℃";
        // Numbers print without an exponent, however large or small: 1e20 is written out with its
        // twenty zeros, and 0.000015 in the next row keeps its decimals.
        QTest::newRow("large number in plain decimals") << "[ds.\"KPH000\"]" << QVariant(1e20) << "100000000000000000000";
        QTest::newRow("small fraction in plain decimals") << "[ds.\"KPH000\"]" << QVariant(0.000015) << "0.000015";
        QTest::newRow("two fields and a line break") << "[ds.\"KPH000\"]&#13;&#10;[ds.\"KPH000\"]" << QVariant("x") << "x\nx";
        QTest::newRow("no expression") << "食源性疾病病例报告卡" << QVariant("x") << "食源性疾病病例报告卡";
        // Without a closing bracket there is no expression, so the text prints as it stands and,
        // unlike an expression that fails, leaves no notice.
        QTest::newRow("unclosed bracket stays") << "[ds.\"KPH000\"" << QVariant("x") << "[ds.\"KPH000\"";
    }

    void fieldSubstitution()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, printed);
        const auto ds = column(QStringLiteral("KPH000"), {value});
        // The memo is written raw so that &#13;&#10; reaches the reader as a character reference.
        const QString m = QStringLiteral("<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"18\" Text=\"%1\"/>")
                              .arg(QString(text).replace(u'"', QStringLiteral("&#34;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;")));
        // One row and one memo give one text on the page, so the comparison with a list of one
        // also shows that nothing else was printed.
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M1", 20, 20, m, "DataSetName=\"ds\"")), {{"ds", ds}});
        QCOMPARE(Texts(r.pages.at(0)), QStringList{printed});
        QVERIFY(r.notices.isEmpty());
    }

    // Page numbers, unknown expressions and unknown objects: printed as they stand, said once.
    void specialExpressionsAndNotices()
    {
        // G1 has a tag the engine does not know and stands between the header and the data; its
        // memo must not print. R1 is an unknown object inside a known band and keeps its place as
        // an empty frame.
        const QString bands = BandXml("TfrxPageHeader", "H", 0, 20, memo("P", "第[Page#]页/共[TotalPages#]页"))
                            + BandXml("TfrxMasterData", "M", 40, 20, memo("U", "[Median(<ds.\"A\">)] [ds.\"NOSUCH\"]")
                                   + "<TfrxRichView Name=\"R1\" Left=\"300\" Top=\"0\" Width=\"50\" Height=\"18\"/>", "DataSetName=\"ds\"")
                            + BandXml("TfrxDataBand4", "G1", 30, 20, memo("GH", "分组"))
                            + BandXml("TfrxReportSummary", "S", 80, 20, memo("D", "[Date]"));
        // Two rows, so that the failing expressions and the unknown object come up twice.
        const auto ds = column(QStringLiteral("A"), {1, 2});
        const PreparedReport r = prepare(templateXml(bands), {{"ds", ds}});
        QCOMPARE(r.pages.size(), 1);
        const QStringList t = Texts(r.pages.at(0));
        QCOMPARE(t.at(0), QStringLiteral("第1页/共1页"));
        QCOMPARE(t.at(1), QStringLiteral("[Median(<ds.\"A\">)] [ds.\"NOSUCH\"]"));
        QCOMPARE(t.at(2), QString()); // the unknown object: an empty frame
        QCOMPARE(r.pages.at(0).objects.at(2).object.frame.sides, 15);
        // The summary comes last on the page, and Date without a format prints in this form.
        QCOMPARE(t.last(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Two rows, each unknown said once: a band, two expressions and one object.
        QCOMPARE(r.notices.size(), 4);
        // The band is reported before the notices that printing the rows brings up. Among those
        // the memo's two expressions come before the object, as in the template.
        QVERIFY(r.notices.at(0).contains(QStringLiteral("TfrxDataBand4 G1")));
        QVERIFY(r.notices.at(1).contains(QStringLiteral("Median(")));
        QVERIFY(r.notices.at(3).contains(QStringLiteral("R1")));
        QVERIFY(!t.contains(QStringLiteral("分组")));
    }

    // A decimal comma and a decimal point have to read as the same number, for positions, sizes
    // and margins alike. Reading the comma as the end of the number would move A to a left of 13
    // and a top of 2.
    void decimalCommas()
    {
        const QString m = "<TfrxMemoView Name=\"A\" Left=\"13,22834646\" Top=\"2,5\" Width=\"100,5\" Height=\"18\" Text=\"a\"/>"
                          "<TfrxMemoView Name=\"B\" Left=\"13.22834646\" Top=\"2.5\" Width=\"100.5\" Height=\"18\" Text=\"b\"/>";
        const QString title = "<TfrxReportTitle Name=\"T\" Left=\"0\" Top=\"18,9\" Width=\"718,1\" Height=\"30,5\">" + m + "</TfrxReportTitle>";
        const PreparedReport r = prepare(templateXml(title, "LeftMargin=\"10,5\" TopMargin=\"10\""));
        const QRectF a = r.pages.at(0).objects.at(0).object.rect, b = r.pages.at(0).objects.at(1).object.rect;
        QCOMPARE(a, b);
        // The left margin of 10.5 mm is converted to units, and the memo's own Left is added to
        // it.
        QCOMPARE(a.left(), 10.5 * kUnitsPerMm + 13.22834646);
        QCOMPARE(a.width(), 100.5);
    }

    // Sets out which stored values count as a tick: the mark itself, Y, 1, True in text and
    // numbers other than 0. N, 0, blanks and NULL leave the box empty.
    void marks_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("checked");
        QTest::newRow("√") << QVariant(QStringLiteral("√")) << true;
        QTest::newRow("Y") << QVariant("Y") << true;
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("non-zero number") << QVariant(2.0) << true;
        QTest::newRow("True") << QVariant("True") << true;
        QTest::newRow("N") << QVariant("N") << false;
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("blank") << QVariant("  ") << false;
        QTest::newRow("NULL") << QVariant() << false;
    }

    // A check box bound to a field, one by expression, and a framed memo printing the mark.
    void marks()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, checked);
        const auto ds = column(QStringLiteral("SFDY01"), {value});
        // C1 takes the value through DataField, C2 through an expression in angle brackets without
        // the square ones. Both must agree for every value.
        const QString objects =
            "<TfrxCheckBoxView Name=\"C1\" Left=\"0\" Top=\"0\" Width=\"13\" Height=\"13\" DataSetName=\"ds\" DataField=\"SFDY01\"/>"
            "<TfrxCheckBoxView Name=\"C2\" Left=\"20\" Top=\"0\" Width=\"13\" Height=\"13\" Expression=\"&#60;ds.&#34;SFDY01&#34;&#62;\"/>"
            "<TfrxMemoView Name=\"M\" Left=\"40\" Top=\"0\" Width=\"13\" Height=\"13\" Frame.Typ=\"15\" Text=\"[ds.&#34;SFDY01&#34;]\"/>";
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M1", 20, 20, objects, "DataSetName=\"ds\"")), {{"ds", ds}});
        const auto &o = r.pages.at(0).objects;
        QCOMPARE(o.at(0).checked, checked);
        QCOMPARE(o.at(1).checked, checked);
        // The memo prints the value as text, so it is compared only where the value is the mark
        // itself.
        if (value.toString() == QStringLiteral("√")) QCOMPARE(o.at(2).object.text, QStringLiteral("√"));
        QVERIFY(r.notices.isEmpty());
    }

    // Rows in turn under their header, then the footer; a master band without rows prints neither.
    void repeatingBandsAndTwoListsOnOnePage()
    {
        // By Top the order is title, food header, foods, food footer, specimen header, specimens.
        // A header goes with the master band below it, and a footer with the one above.
        // NothingHeader belongs to a set without rows and stays out; Counted has no data set and
        // prints as many rows as RowCount says.
        const QString bands = BandXml("TfrxReportTitle", "T", 0, 30, memo("T1", "标题"))
                            // Declared out of their order on the page: the Top decides.
                            + BandXml("TfrxMasterData", "Specimens", 200, 20, memo("S", "[b.\"N\"]"), "DataSetName=\"b\"")
                            + BandXml("TfrxHeader", "SpecimenHeader", 170, 20, memo("SH", "标本"))
                            + BandXml("TfrxMasterData", "Foods", 80, 20, memo("F", "[a.\"N\"]"), "DataSetName=\"a\"")
                            + BandXml("TfrxHeader", "FoodHeader", 50, 20, memo("FH", "食品"))
                            + BandXml("TfrxFooter", "FoodFooter", 110, 20, memo("FF", "食品完"))
                            + BandXml("TfrxMasterData", "Nothing", 300, 20, memo("X", "[c.\"N\"]"), "DataSetName=\"c\"")
                            + BandXml("TfrxHeader", "NothingHeader", 280, 20, memo("XH", "空表头"))
                            + BandXml("TfrxMasterData", "Counted", 400, 10, memo("K", "行[Line#]"), "RowCount=\"2\"");
        const auto a = column(QStringLiteral("N"), {"1", "2", "3"});
        const auto b = column(QStringLiteral("N"), {"x", "y"});
        // An empty set, registered all the same: an unregistered name would be a load error.
        const auto c = column(QStringLiteral("N"), {});
        const PreparedReport r = prepare(templateXml(bands), {{"a", a}, {"b", b}, {"c", c}});
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(Texts(r.pages.at(0)), (QStringList{"标题", "食品", "1", "2", "3", "食品完", "标本", "x", "y", "行1", "行2"}));
        // Each band below the last one, at its own height.
        const auto &o = r.pages.at(0).objects;
        for (int i = 1; i < o.size(); ++i) QVERIFY(o.at(i).object.rect.top() > o.at(i - 1).object.rect.top());
        // These two objects are the first two food rows, which lie one band height of 20 units
        // apart. The gaps between the declared Tops play no part.
        QCOMPARE(o.at(3).object.rect.top() - o.at(2).object.rect.top(), 20.0);
    }

    // A list longer than the page goes on over new pages, each with the page header; the title only once.
    void pageBreaksWithHeaders()
    {
        QVariantList values;
        for (int i = 1; i <= 100; ++i) values << QString::number(i);
        const auto ds = column(QStringLiteral("N"), values);
        // The child band follows each row and has no memos, so it shows up in the height, 20 + 5
        // units to a row, and not in the texts.
        const QString bands = BandXml("TfrxReportTitle", "T", 0, 40, memo("T1", "标题"))
                            + BandXml("TfrxPageHeader", "H", 50, 20, memo("H1", "页眉[Page#]"))
                            + BandXml("TfrxPageFooter", "F", 900, 20, memo("F1", "[Page#]/[TotalPages#]"))
                            + BandXml("TfrxHeader", "LH", 80, 10, memo("LH1", "表头"), "ReprintOnNewPage=\"True\"")
                            + BandXml("TfrxMasterData", "M", 100, 20, memo("R", "[ds.\"N\"]"), "DataSetName=\"ds\" Child=\"C\"")
                            + BandXml("TfrxChild", "C", 130, 5, QString());
        const PreparedReport r = prepare(templateXml(bands), {{"ds", ds}});
        // 277 mm less title, headers and footer hold 38 rows of 25 units on the first page.
        QCOMPARE(r.pages.size(), 3);
        // Page 1 has about 1047 units less 40 + 20 + 20 + 10, which leaves room for 38 rows of 25.
        // Later pages have no title and hold 39, so 100 rows split into 38, 39 and 23.
        int rows = 0;
        for (int p = 0; p < r.pages.size(); ++p) {
            const QStringList t = Texts(r.pages.at(p));
            QCOMPARE(t.count(QStringLiteral("标题")), p == 0 ? 1 : 0);
            // The title prints above the page header, which shifts the indexes on the first page
            // by one.
            QCOMPARE(t.at(p == 0 ? 1 : 0), QStringLiteral("页眉%1").arg(p + 1));
            QCOMPARE(t.at(p == 0 ? 2 : 1), QStringLiteral("表头")); // the list's header again on every page
            QCOMPARE(t.last(), QStringLiteral("%1/3").arg(p + 1));
            // Nothing printed below the footer's top.
            const auto &o = r.pages.at(p).objects;
            const double footerTop = o.last().object.rect.top();
            for (int i = 0; i + 1 < o.size(); ++i) QVERIFY(o.at(i).object.rect.bottom() <= footerTop + 0.01);
            // Besides the rows a page has three texts: page header, list header and footer; the
            // first page has the title too.
            rows += int(t.size()) - (p == 0 ? 4 : 3);
        }
        QCOMPARE(rows, 100);
        QCOMPARE(Texts(r.pages.at(0)).size(), 38 + 4);
        // The third text, after the page header and the list header, is the first row of page 2.
        // It carries on at 39 with no row lost or repeated.
        QCOMPARE(Texts(r.pages.at(1)).at(2), QStringLiteral("39"));
    }

    void startNewPageAndSecondDesign()
    {
        // The page header is kept off the first page and therefore appears with the summary, which
        // StartNewPage moves to page 2.
        const QString first = BandXml("TfrxPageHeader", "H", 0, 20, memo("H1", "页眉"), "PrintOnFirstPage=\"False\"")
                            + BandXml("TfrxMasterData", "M", 20, 20, memo("A", "甲"), "RowCount=\"1\"")
                            + BandXml("TfrxReportSummary", "S", 60, 20, memo("B", "乙"), "StartNewPage=\"True\"");
        QByteArray xml = templateXml(first, kMargins + " Orientation=\"poLandscape\"");
        // The second page design starts a page of its own with its own paper size, and the first
        // design's header does not carry over to it.
        xml.replace("</TfrxReport>", "<TfrxReportPage Name=\"Page2\" PaperWidth=\"148\" PaperHeight=\"210\">"
                                     "<TfrxReportTitle Name=\"T2\" Top=\"0\" Height=\"20\"><TfrxMemoView Name=\"C\" Width=\"50\" Height=\"18\" Text=\"丙\"/></TfrxReportTitle>"
                                     "</TfrxReportPage></TfrxReport>");
        const PreparedReport r = prepare(xml);
        QCOMPARE(r.pages.size(), 3);
        // Landscape swaps the declared 210 by 297 mm.
        QCOMPARE(r.pages.at(0).size, QSizeF(297, 210) * kUnitsPerMm);
        QCOMPARE(Texts(r.pages.at(0)), QStringList{"甲"});
        QCOMPARE(Texts(r.pages.at(1)), (QStringList{"页眉", "乙"}));
        QCOMPARE(r.pages.at(2).size, QSizeF(148, 210) * kUnitsPerMm);
        QCOMPARE(Texts(r.pages.at(2)), QStringList{"丙"});
    }

    // Each row gives a template that must be refused and a part of the message it must give. The
    // part names the file and, in nearly every row, the line where the trouble stands.
    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        // The page element is still open when the root's end tag comes, so the fault is found on
        // the fourth line and not where the page began.
        QTest::newRow("not well-formed") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport>\n<TfrxReportPage Name=\"P\">\n</TfrxReport>\n")
                                         << QStringLiteral("“test.fr3”第 4 行");
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n\n<Report/>\n") << QStringLiteral("“test.fr3”第 3 行：根元素是 Report");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("“test.fr3”第 1 行");
        QTest::newRow("value left open") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport Name=\"R") << QStringLiteral("“test.fr3”第 2 行");
        // The band stands on the template's fifth line, the first line of the bands.
        QTest::newRow("data set not registered")
            << templateXml(BandXml("TfrxMasterData", "M", 20, 20, QString(), "DataSetName=\"frxDBDataset9\""))
            << QStringLiteral("“test.fr3”第 5 行：数据集“frxDBDataset9”没有注册");
        // Two added line breaks move the memo two lines down, to the seventh, which shows that the
        // message gives the memo's own line and not its band's.
        QTest::newRow("data set of a memo not registered")
            << templateXml("\n" + BandXml("TfrxReportTitle", "T", 0, 20, "\n" + memo("M", "x", "DataSetName=\"frxDBDataset7\" DataField=\"A\"")))
            << QStringLiteral("第 7 行：数据集“frxDBDataset7”没有注册");
        // Files that would crash the reader or take it minutes and gigabytes.
        QTest::newRow("nested too deep") << templateXml(BandXml("TfrxReportTitle", "T", 0, 20, "\n" + QStringLiteral("<a>").repeated(40000) + QStringLiteral("</a>").repeated(40000)))
                                         << QStringLiteral("“test.fr3”第 6 行：元素嵌套超过 256 层");
        QString attributes;
        // The names are all different because XML forbids repeating an attribute; with repeats the
        // file would fail as malformed before the count mattered.
        for (int i = 0; i < 200000; ++i) attributes += QStringLiteral(" a%1=\"1\"").arg(i);
        QTest::newRow("too many attributes") << templateXml(BandXml("TfrxReportTitle", "T", 0, 20, "\n" + memo("M", "x", attributes)))
                                             << QStringLiteral("“test.fr3”第 6 行：一个元素的属性超过 2000 个");
        // 100000 uses of a text of 4000 characters come to 400 MB from a file of about 300 KB, so
        // a limit on the file's size cannot catch it. The inserted DOCTYPE line moves the memo
        // from the sixth line to the seventh.
        QTest::newRow("entities expanding too far")
            << templateXml(BandXml("TfrxReportTitle", "T", 0, 20, "\n<TfrxMemoView Name=\"M\" Text=\"" + QStringLiteral("&e;").repeated(100000) + "\"/>"))
                   .replace("<TfrxReport ", "<!DOCTYPE TfrxReport [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\n<TfrxReport ")
            << QStringLiteral("“test.fr3”第 7 行：实体展开后超过 8 MB");
        // The data is well-formed XML; what is refused is the number of rows it would print, at
        // the band that asks for them.
        QTest::newRow("rows without end") << templateXml(BandXml("TfrxMasterData", "M", 20, 20, QString(), "RowCount=\"100000000\""))
                                          << QStringLiteral("“test.fr3”第 5 行：区“M”的行数 RowCount 超过 10000");
        // Reported for the first line although the memo stands further down, because the size
        // concerns the file as a whole.
        QTest::newRow("too large") << templateXml(BandXml("TfrxReportTitle", "T", 0, 20, memo("M", QString(17 * 1024 * 1024, u'x'))))
                                   << QStringLiteral("“test.fr3”第 1 行：文件超过模板的上限 16 MB");
    }

    // A few uses of a declared entity are read as the entity's text.
    void entitiesWithinTheBound()
    {
        // The declaration goes in before the root element, where XML wants it. Two uses stay far
        // below the 8 MB that loadErrors_data exceeds.
        const QByteArray xml = templateXml(BandXml("TfrxReportTitle", "T", 0, 20, "<TfrxMemoView Name=\"M\" Width=\"300\" Height=\"18\" Text=\"&e;-&e;\"/>"))
                                   .replace("<TfrxReport ", "<!DOCTYPE TfrxReport [<!ENTITY e \"食源性\">]>\n<TfrxReport ");
        QCOMPARE(Texts(prepare(xml).pages.at(0)), QStringList{QStringLiteral("食源性-食源性")});
    }

    void loadErrors()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        // Acceptance is a failure too: without the QFAIL a template that loads would pass
        // unnoticed. The message is searched for the expected part, since the wording that follows
        // it may come from the XML parser.
        try {
            ParseTemplate(xml, QStringLiteral("test.fr3"), {QStringLiteral("frxDBDataset1")});
            QFAIL("the template was accepted");
        } catch (const ReportError &e) {
            QVERIFY2(e.text.contains(message), qPrintable(e.text));
        }
    }

    void missingFileNamesIt()
    {
        ReportEngine engine;
        try {
            // The path has characters outside ASCII, so the message must carry them through
            // unchanged.
            engine.LoadFromFile(QStringLiteral("/nonexistent/食源疾病报告.fr3"));
            QFAIL("a missing file was loaded");
        } catch (const ReportError &e) {
            QVERIFY(e.text.contains(QStringLiteral("/nonexistent/食源疾病报告.fr3")));
        }
    }

    // What the engine does not understand is kept in the tree, in order, for a save.
    void unknownContentKept()
    {
        QByteArray xml = templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("A", "x", "Highlight.Font.Color=\"255\" Style=\"s1\""), "RowCount=\"1\""));
        // Puts an unknown element, a dialog page with a control and an element with text content
        // in front of the data page. None of these print, yet all must come back from the parser.
        xml.replace("<TfrxDataPage", "<ReportOptions Author=\"院感科\"/><TfrxDialogPage Name=\"Dialog1\"><TfrxButtonControl Name=\"B\"/><Note>开单科室</Note></TfrxDialogPage><TfrxDataPage");
        const ReportTemplate t = ParseTemplate(xml, QStringLiteral("test.fr3"), {});
        QStringList tags;
        for (const Element &e : t.root.children) tags << e.tag;
        QCOMPARE(tags, (QStringList{"ReportOptions", "TfrxDialogPage", "TfrxDataPage", "TfrxReportPage"}));
        QCOMPARE(t.root.children.at(1).children.at(0).tag, QStringLiteral("TfrxButtonControl"));
        QCOMPARE(t.root.children.at(1).children.at(1).text, QStringLiteral("开单科室"));
        // The fourth child of the root is the report page; below it come the band and then its
        // memo.
        const Element &m = t.root.children.at(3).children.at(0).children.at(0);
        // The memo helper writes six attributes, from Name to Text, so the first extra one has
        // index 6. Attributes must therefore keep the order of the file and may not be sorted by
        // name.
        QCOMPARE(m.attributes.at(6), (std::pair<QString, QString>("Highlight.Font.Color", "255")));
        QCOMPARE(m.Attribute(u"Style"), QStringLiteral("s1"));
        // A script of begin and end with nothing but line breaks between them does not count as
        // having statements.
        QVERIFY(!t.ScriptHasStatements());
    }

    void scriptNotRunIsSaid()
    {
        QByteArray xml = templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("A", "x"), "RowCount=\"1\" OnBeforePrint=\"MOnBeforePrint\""));
        // The band names an event handler, but the script is still empty, so there is nothing to
        // report. The notice depends on statements in the script, not on event attributes.
        const PreparedReport quiet = prepare(xml);
        QVERIFY(quiet.notices.isEmpty());
        // The text searched for must match templateXml's script character by character; otherwise
        // nothing is replaced and the expected notice does not come.
        xml.replace("begin&#13;&#10;&#13;&#10;end.", "procedure MOnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Memo1.Visible := False;&#13;&#10;end;&#13;&#10;begin&#13;&#10;end.");
        QCOMPARE(prepare(xml).notices, QStringList{QStringLiteral("模板中的脚本没有执行。")});
    }

    // A stretched band grows to its long memo: the row's other cells follow, what lies below moves down.
    void stretching_data()
    {
        QTest::addColumn<bool>("stretched");
        QTest::newRow("stretched band") << true;
        QTest::newRow("band that does not stretch") << false;
    }

    void stretching()
    {
        QFETCH(bool, stretched);
        // 90 characters in a cell 100 units wide take many lines. A asks to stretch, B has no
        // StretchMode, C asks for the greatest height, and D starts where A ends in the design.
        const QString longText = QStringLiteral("惠福东路食府").repeated(15);
        const QString cells = cell("A", 0, 0, longText, "StretchMode=\"smActualHeight\"") + cell("B", 100, 0, "x", "Frame.Typ=\"15\"")
                            + cell("C", 200, 0, "y", "StretchMode=\"smMaxHeight\"") + cell("D", 0, 20, "below");
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M", 20, 40, cells,
                                                          QStringLiteral("RowCount=\"2\"") + (stretched ? " Stretched=\"True\"" : ""))));
        const auto rect = [&](int i) { return r.pages.at(0).objects.at(i).object.rect; };
        // Four cells make up a row, so the fifth object is A of the second row.
        const QRectF a = rect(0), b = rect(1), c = rect(2), d = rect(3), nextRow = rect(4);
        // StretchMode on a memo has no effect unless its band is stretched: A keeps its 20 units
        // and the rows stay 40 apart.
        if (!stretched) {
            QCOMPARE(a.height(), 20.0);
            QCOMPARE(nextRow.top() - a.top(), 40.0);
            return;
        }
        QVERIFY2(a.height() > 100, qPrintable(QString::number(a.height())));
        // B asked for no stretching but shares A's row, so its frame grows along with it.
        QCOMPARE(b.height(), a.height());
        QCOMPARE(c.height(), a.height());
        // In the design D touched A's lower edge at 20, and it must still do so after A has grown.
        // The next row then starts right below D, the lowest object of the band.
        QCOMPARE(d.top(), a.bottom());
        QCOMPARE(nextRow.top(), d.bottom());
    }

    // Rows grown past the page go to the next page, under their header printed again.
    void stretchedRowsRunOntoPagesWithTheirHeader()
    {
        const QString bands = BandXml("TfrxHeader", "H", 0, 20, memo("Head", "标题"), "ReprintOnNewPage=\"True\"")
                            + BandXml("TfrxMasterData", "M", 40, 20, cell("A", 0, 0, QStringLiteral("很长的食品名称").repeated(20), "StretchMode=\"smActualHeight\""),
                                   "RowCount=\"12\" Stretched=\"True\"");
        const PreparedReport r = prepare(templateXml(bands));
        QVERIFY(r.pages.size() > 2);
        // Counts the objects named A over all pages. A row cut in two, or printed again after a
        // page break, would push the count above 12.
        int rows = 0;
        for (const PreparedPage &page : r.pages) {
            QCOMPARE(page.objects.first().object.text, QStringLiteral("标题"));
            for (const PlacedObject &o : page.objects) {
                QVERIFY(o.object.rect.bottom() <= page.size.height());
                // The comparison adds 1 when the object is a row's cell and 0 for the header.
                rows += o.object.name == u"A";
            }
        }
        QCOMPARE(rows, 12);
    }

    // A page header taller than the page (a form whose sections grew) prints whole over the pages: cut between
    // its sections while each fits a page, else between the lines of the section's text; printed once, the rows after it.
    void tallPageHeaderPrintsWhole_data()
    {
        QTest::addColumn<QList<int>>("lengths"); // of the sections' texts
        QTest::addColumn<bool>("cutBetweenSections");
        QTest::newRow("sections that fit a page") << QList<int>{600, 600, 600} << true;
        QTest::newRow("a section taller than a page") << QList<int>{300, 3000, 300} << false;
    }

    void tallPageHeaderPrintsWhole()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(bool, cutBetweenSections);
        QString sections;
        QStringList texts;
        for (int i = 0; i < lengths.size(); ++i) {
            // The phrase has 13 characters, so the division plus one gives at least enough: for
            // 600 it is 47 repeats, 611 characters, cut to 600. A text that starts over again and
            // again would hide a lost stretch of whole phrases if only its contents were searched,
            // so the full text is compared below.
            texts << QStringLiteral("食源性疾病病例报告既往病史").repeated(lengths.at(i) / 13 + 1).left(lengths.at(i));
            sections += cell(QStringLiteral("L%1").arg(i), 0, 60 * i, QStringLiteral("第%1节").arg(i), "Frame.Typ=\"15\" VAlign=\"vaCenter\"")
                      + QStringLiteral("<TfrxMemoView Name=\"C%1\" Left=\"100\" Top=\"%2\" Width=\"300\" Height=\"60\" Frame.Typ=\"15\" "
                                       "StretchMode=\"smActualHeight\" Text=\"%3\"/>").arg(i).arg(60 * i).arg(texts.last());
        }
        // The header is designed 180 units high, three sections of 60, and grows with its texts.
        // The rows and the title are there to show what must not repeat when the header runs over
        // pages.
        const QString bands = BandXml("TfrxReportTitle", "T", 0, 40, memo("Title", "报告卡"))
                            + BandXml("TfrxPageHeader", "PH", 60, 180, sections, "Stretched=\"True\"")
                            + BandXml("TfrxMasterData", "M", 260, 20, memo("R", "行"), "RowCount=\"3\"");
        const PreparedReport r = prepare(templateXml(bands));
        QVERIFY(r.pages.size() > 1);
        QMap<QString, QStringList> parts; // the texts printed under each name, in order
        for (const PreparedPage &page : r.pages) {
            // The lower limit is the bottom margin, not the edge of the paper; the 0.01 below
            // allows for rounding in floating point.
            const double areaBottom = page.size.height() - 10 * kUnitsPerMm;
            for (const PlacedObject &o : page.objects) {
                QVERIFY2(o.object.rect.bottom() <= areaBottom + 0.01, qPrintable(o.object.name));
                // No line is cut: each part of a text holds its lines whole.
                if (o.object.name.startsWith(u'C')) QVERIFY2(linesFit(o.object), qPrintable(o.object.name));
                // A frame that goes on over a page break without text left in it is skipped, so a
                // section's label counts once even if its frame was cut.
                if (!o.object.text.isEmpty()) parts[o.object.name] << o.object.text;
            }
        }
        for (int i = 0; i < lengths.size(); ++i) {
            QCOMPARE(parts.value(QStringLiteral("L%1").arg(i)), QStringList{QStringLiteral("第%1节").arg(i)});
            // Joining the parts in page order must give the original text, so no character is
            // lost, repeated or changed at a cut.
            QCOMPARE(parts.value(QStringLiteral("C%1").arg(i)).join(QString()), texts.at(i));
            if (cutBetweenSections) QCOMPARE(parts.value(QStringLiteral("C%1").arg(i)).size(), 1);
        }
        // A section taller than a page all the same starts in the room left, not on a page of its own.
        if (!cutBetweenSections) {
            // With 3000 characters the middle section cannot fit on one page. Its text has to be
            // in at least two parts, the first of them on the first page.
            QVERIFY(parts.value(QStringLiteral("C1")).size() >= 2);
            const auto &first = r.pages.first().objects;
            QVERIFY(std::any_of(first.begin(), first.end(), [](const PlacedObject &o) { return o.object.name == u"C1" && !o.object.text.isEmpty(); }));
        }
        QCOMPARE(parts.value(QStringLiteral("Title")).size(), 1);
        // Three rows printed once each: they wait for the header's end and do not start over on
        // each of its pages.
        QCOMPARE(parts.value(QStringLiteral("R")).size(), 3);
    }

    // What cannot be cut (a check box) and is taller than a page ends the splitting: from the top of the next page, clipped.
    void uncuttableTallerThanAPageEnds()
    {
        // The box is 3000 units high and a page has about 1047, so moving it to a new page cannot
        // make it fit. A splitter that kept moving it would add pages without end.
        const QString objects = memo("Head", "标题") + QStringLiteral("<TfrxCheckBoxView Name=\"C\" Left=\"0\" Top=\"40\" Width=\"40\" Height=\"3000\"/>");
        const PreparedReport r = prepare(templateXml(BandXml("TfrxReportTitle", "T", 0, 3100, objects)));
        // Page 1 keeps the heading, and page 2 has the box alone. No third page carries on the
        // rest of it.
        QCOMPARE(r.pages.size(), 2);
        QCOMPARE(r.pages.at(1).objects.size(), 1);
        QCOMPARE(r.pages.at(1).objects.first().object.name, QStringLiteral("C"));
    }

    // A row taller than a page runs over pages whole, each under its header printed again.
    void tallRowRunsOverPagesUnderItsHeader()
    {
        // 20 characters repeated 200 times make 4000 in a cell 100 units wide, far taller than a
        // page, so each row has to be cut between its lines.
        const QString text = QStringLiteral("广东省广州市白云区太和镇某某食品有限公司").repeated(200);
        const QString bands = BandXml("TfrxHeader", "H", 0, 20, memo("Head", "标题"), "ReprintOnNewPage=\"True\"")
                            + BandXml("TfrxMasterData", "M", 40, 20, cell("A", 0, 0, text, "StretchMode=\"smActualHeight\""),
                                   "RowCount=\"2\" Stretched=\"True\"");
        const PreparedReport r = prepare(templateXml(bands));
        QVERIFY(r.pages.size() > 2);
        // Collects the cell's text over all pages. Since it must come to the text twice in a row,
        // the cuts lose and repeat nothing, and the second row starts after the first has ended.
        QString printed;
        for (const PreparedPage &page : r.pages) {
            QCOMPARE(page.objects.first().object.text, QStringLiteral("标题"));
            for (const PlacedObject &o : page.objects) {
                QVERIFY(o.object.rect.bottom() <= page.size.height() - 10 * kUnitsPerMm + 0.01);
                // Passes over the header, which prints again at the top of each page and is
                // checked above.
                if (o.object.name != u"A") continue;
                QVERIFY(linesFit(o.object));
                printed += o.object.text;
            }
        }
        QCOMPARE(printed, text + text);
    }

    // The PDF holds the text, searchable; a file that cannot be written fails and leaves nothing.
    void pdfExport()
    {
        if (!PdfToTextInstalled()) QSKIP("pdftotext (poppler-utils) is not installed");
        const auto ds = column(QStringLiteral("N"), {"王建国", "黄丽"});
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("R", "姓名：[ds.\"N\"] √", "Frame.Typ=\"15\""), "DataSetName=\"ds\"")), {{"ds", ds}});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        ExportPdf(r, file);
        // -layout keeps the text placed as on the page, so label, value and mark come out on one
        // line and can be searched as one string.
        const std::optional<QString> text = PdfText(file, {QStringLiteral("-layout")});
        QVERIFY(text);
        QVERIFY2(text->contains(QStringLiteral("姓名：王建国 √")) && text->contains(QStringLiteral("姓名：黄丽")), qPrintable(*text));
        // The directory does not exist, so the file cannot be created. The export must throw, and
        // it may not create the directory or leave a file behind.
        QVERIFY_THROWS_EXCEPTION(ReportError, ExportPdf(r, dir.filePath(QStringLiteral("missing/out.pdf"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/out.pdf"))));
    }

    // Pictures, fills, frames and check marks reach the page, where the template puts them.
    void drawing()
    {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        red.save(&buffer, "PNG");
        // One picture as bare image data, one after the image class's name, as some designers write it.
        const QByteArray named = QByteArray("\x09TPngImage") + png;
        // The colour 16711680 is 0xFF0000. With blue in the high byte it means blue; read as RGB
        // it would come out red and pass for the pictures beside it.
        const QString objects =
            QStringLiteral("<TfrxPictureView Name=\"P1\" Left=\"0\" Top=\"0\" Width=\"40\" Height=\"40\" Picture.PropData=\"%1\"/>"
                           "<TfrxPictureView Name=\"P2\" Left=\"50\" Top=\"0\" Width=\"40\" Height=\"40\" Picture.PropData=\"%2\"/>"
                           "<TfrxMemoView Name=\"M\" Left=\"100\" Top=\"0\" Width=\"40\" Height=\"40\" Color=\"16711680\" Frame.Typ=\"15\" Frame.Width=\"2\"/>"
                           "<TfrxCheckBoxView Name=\"C\" Left=\"150\" Top=\"0\" Width=\"40\" Height=\"40\" Expression=\"[ds.&#34;N&#34;]\"/>")
                .arg(QString::fromLatin1(png.toHex()), QString::fromLatin1(named.toHex()));
        // The title band has no DataSetName, yet the box's expression must still find the value Y
        // in the set.
        const auto ds = column(QStringLiteral("N"), {"Y"});
        // No left or top margin, and a scale of 1 below, so template units are image pixels.
        const PreparedReport r = prepare(templateXml(BandXml("TfrxReportTitle", "T", 0, 40, objects), "LeftMargin=\"0\" TopMargin=\"0\""), {{"ds", ds}});
        QImage page(r.pages.at(0).size.toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        DrawPage(painter, r.pages.at(0), 1);
        // Painting has to be finished before the pixels are read from the image.
        painter.end();
        QCOMPARE(page.pixelColor(20, 20), QColor(Qt::red));
        QCOMPARE(page.pixelColor(70, 20), QColor(Qt::red));
        QCOMPARE(page.pixelColor(120, 20), QColor(Qt::blue)); // 0x00BBGGRR
        QCOMPARE(page.pixelColor(100, 20), QColor(Qt::black)); // its frame
        QCOMPARE(page.pixelColor(170, 20), QColor(Qt::black)); // the cross's centre
        // The last object ends at x = 190, so this point shows that nothing is drawn past it.
        QCOMPARE(page.pixelColor(210, 20), QColor(Qt::white));
    }

    // Printing draws the same pages, fitted to the paper, the chosen range only.
    void printing()
    {
        if (!PdfToTextInstalled()) QSKIP("pdftotext (poppler-utils) is not installed");
        QVariantList values;
        // 100 rows of 20 units: 52 fit in the 1047 units of the first page and 48 go to the
        // second.
        for (int i = 1; i <= 100; ++i) values << QStringLiteral("行%1").arg(i);
        const auto ds = column(QStringLiteral("N"), values);
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("R", "[ds.\"N\"]"), "DataSetName=\"ds\"")), {{"ds", ds}});
        QCOMPARE(r.pages.size(), 2);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A5)); // smaller paper than the page
        printer.setPrintRange(QPrinter::PageRange);
        // Pages count from 1 here, so this prints the second page alone, with rows 53 to 100.
        printer.setFromTo(2, 2);
        PrintReport(r, printer);
        const std::optional<QString> text = PdfText(printer.outputFileName());
        QVERIFY(text);
        // Row 1 is searched for with its line break, because its text is also the beginning of row
        // 100's, which must be there.
        QVERIFY2(text->contains(QStringLiteral("行100")) && !text->contains(QStringLiteral("行1\n")), qPrintable(*text));
    }

    // The preview pages through, zooms and finds text across pages.
    void previewNavigationAndFind()
    {
        QVariantList values;
        for (int i = 1; i <= 100; ++i) values << QStringLiteral("行%1").arg(i);
        const auto ds = column(QStringLiteral("N"), values);
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("R", "[ds.\"N\"]"), "DataSetName=\"ds\"")), {{"ds", ds}});
        QCOMPARE(r.pages.size(), 2);
        QStringList errors;
        ReportPreview preview(r, [&errors](const QString &e) { errors << e; });
        preview.show();
        // A page past the end is brought back to the last one. The preview counts from 0, so that
        // is 1.
        preview.ShowPage(5);
        QCOMPARE(preview.CurrentPage(), 1);
        preview.SetZoom(QStringLiteral("200%"));
        const double twice = preview.Scale();
        preview.SetZoom(QStringLiteral("100%"));
        // Compared as a ratio, since the scale at 100% may depend on the screen.
        QCOMPARE(twice, 2 * preview.Scale());
        preview.resize(1000, 800);
        // Fitting to the page width leaves 30 pixels of the viewport free. The window gets its
        // size first, because the room is measured from it.
        const int room = preview.findChild<QScrollArea *>()->viewport()->width() - 30;
        preview.SetZoom(QStringLiteral("页宽"));
        QCOMPARE(qRound(preview.Scale() * r.pages.at(1).size.width()), room);
        // Goes back to the first page so that the search has to change the page by itself: row 99
        // is on the second.
        preview.ShowPage(0);
        QVERIFY(preview.FindNext(QStringLiteral("行99")));
        QCOMPARE(preview.CurrentPage(), 1);
        // After row 99 only row 100 follows, which does not contain the text, so the search has to
        // wrap round to the first page.
        QVERIFY(preview.FindNext(QStringLiteral("行2"))); // round again from the start
        QCOMPARE(preview.CurrentPage(), 0);
        QVERIFY(!preview.FindNext(QStringLiteral("没有的")));
        // FindText gives the index of the page with the match: row 60 is beyond the 52 rows of the
        // first page.
        QCOMPARE(r.FindText(QStringLiteral("行60"), 0), 1);
    }

    // A match far down the page is scrolled into view, whole.
    void findScrollsTheMatchIntoView()
    {
        QVariantList values;
        // 40 rows take 800 units and stay on one page, so the preview must scroll within the page;
        // changing pages would not be enough.
        for (int i = 1; i <= 40; ++i) values << QStringLiteral("行%1").arg(i);
        const auto ds = column(QStringLiteral("N"), values);
        const PreparedReport r = prepare(templateXml(BandXml("TfrxMasterData", "M", 20, 20, memo("R", "[ds.\"N\"]"), "DataSetName=\"ds\"")), {{"ds", ds}});
        ReportPreview preview(r, [](const QString &) {});
        preview.resize(800, 500);
        preview.show();
        preview.SetZoom(QStringLiteral("200%"));
        const auto *scroll = preview.findChild<QScrollArea *>();
        for (const QString &found : {QStringLiteral("行38"), QStringLiteral("行5")}) { // down, then round to the top again
            QVERIFY(preview.FindNext(found));
            QRectF match;
            for (const PlacedObject &o : r.pages.at(0).objects)
                if (o.object.text == found) match = o.object.rect;
            // The origin of the scrolled widget in viewport coordinates, negative once scrolled
            // down, together with the viewport's size.
            const QRectF shown(scroll->widget()->mapTo(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
            // The match in the widget's own pixels, counting on the page starting 12 pixels in
            // from the left and the top. Moved by the widget's origin it has to lie whole within
            // the viewport.
            const QRectF onView(QPointF(12, 12) + match.topLeft() * preview.Scale(), match.size() * preview.Scale());
            QVERIFY2(QRectF(QPointF(0, 0), shown.size()).contains(onView.translated(shown.topLeft())),
                     qPrintable(QStringLiteral("%1 at %2, view from %3").arg(found).arg(onView.top()).arg(-shown.top())));
        }
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
