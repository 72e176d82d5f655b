/*
 * Lays out small band templates over fixed rows and compares the printed texts, mostly with their
 * vertical positions, page by page. Templates are put together from the XML helpers of the
 * fixture, the rows come from cases() and foods(), and Prepare() turns both into pages. Most cases
 * also require that the report gave no notices, so an expression that was only complained about
 * does not pass unseen. The expected positions follow from the band heights and from an A4 page
 * with 10 mm margins, which leaves 277 mm or about 1047 units for the bands.
 */
#include "TemplateFixture.h"

#include <QTest>

using namespace Report;
using namespace TemplateFixture;
using TemplateFixture::Prepare;

namespace {

// The height is fixed at 20, which is why the expected positions of rows lie 20 apart. Attributes
// go into the XML as given, so quotes and angle brackets in them must already be escaped, whereas
// Memo() escapes its text itself.
QString masterOf(const QString &name, const QString &dataSet, double top, const QString &content, const QString &attributes = {})
{
    return BandXml("TfrxMasterData", name, top, 20, content, QStringLiteral("DataSetName=\"%1\" %2").arg(dataSet, attributes));
}

// The objects' texts with the top of each, relative to the first, as "text@top".
QStringList placed(const PreparedPage &page)
{
    QStringList out;
    // Measuring from the first object takes the page margin out of the expected figures. A page
    // without objects has no first one to ask.
    const double first = page.objects.isEmpty() ? 0 : page.objects.first().object.rect.top();
    for (const PlacedObject &o : page.objects) out << QStringLiteral("%1@%2").arg(o.object.text).arg(qRound(o.object.rect.top() - first));
    return out;
}

}

// Groups, detail bands, filters, columns and aggregates, judged by the texts laid out and where.
class TestBands : public QObject {
    Q_OBJECT

    Rows rows;

    // Cases of two wards, in ward order, with a count of days each.
    const DataSource *cases()
    {
        // 内科 has two rows with 3 + 4 = 7 days, 外科 one with 10, 儿科 one with 1: 18 days in 4 rows. A
        // group starts where the ward changes from one row to the next, so the order of the rows
        // matters to the expected results.
        return rows.Make({"WARD", "NAME", "DAYS", "ID"}, {{"内科", "甲", 3, 1}, {"内科", "乙", 4, 2}, {"外科", "丙", 10, 3}, {"儿科", "丁", 1, 4}});
    }

    // Foods of the cases, by case id.
    const DataSource *foods()
    {
        // Cases 1 and 3 have foods, cases 2 and 4 have none; the tests of empty details rest on
        // that.
        return rows.Make({"CASEID", "FOOD", "QTY"}, {{1, "米饭", 2}, {1, "鸡蛋", 1}, {3, "鱼", 5}});
    }

private slots:
    void groupsAndAggregates_data()
    {
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QStringList>("printed");
        const QString header = BandXml("TfrxGroupHeader", "GH", 20, 20, Memo("G", "[<c.\"WARD\">]"), "Condition=\"c.&#34;WARD&#34;\"");
        // Line starts again at 1 in each group: 丙 is printed as 1 although it is the third row.
        const QString rowBand = masterOf("M", "c", 50, Memo("R", "[Line].[<c.\"NAME\">]"));
        const QString footer = BandXml("TfrxGroupFooter", "GF", 80, 20, Memo("F", "[<c.\"WARD\">]共[COUNT(M)]例[SUM(<c.\"DAYS\">)]天"));
        // Bands are stacked by height, whatever gaps the template leaves: header at 0, rows at 20
        // and 40, footer at 60, next group at 80.
        QTest::newRow("a new group where the condition changes, footers with the group's aggregates")
            << header + rowBand + footer
            << QStringList{"内科@0", "1.甲@20", "2.乙@40", "内科共2例7天@60", "外科@80", "1.丙@100", "外科共1例10天@120",
                           "儿科@140", "1.丁@160", "儿科共1例1天@180"};
        // The header is printed before its rows, so its figures have to be known ahead: 2 and 7
        // stand above 甲 and 乙.
        QTest::newRow("aggregates in a group header count the group's rows")
            << BandXml("TfrxGroupHeader", "GH", 20, 20, Memo("G", "[<c.\"WARD\">][COUNT(M)]例[SUM(<c.\"DAYS\">)]天"), "Condition=\"c.&#34;WARD&#34;\"")
                   + rowBand + footer
            << QStringList{"内科2例7天@0", "1.甲@20", "2.乙@40", "内科共2例7天@60", "外科1例10天@80", "1.丙@100", "外科共1例10天@120",
                           "儿科1例1天@140", "1.丁@160", "儿科共1例1天@180"};
        // 3 + 4 + 10 + 1 = 18, and 18 / 4 = 4.5. The forms with and without the band name must
        // cover the same rows.
        QTest::newRow("summary over all rows: SUM MIN MAX AVG COUNT with the band named")
            << rowBand + BandXml("TfrxReportSummary", "S", 200, 20, Memo("S1", "[SUM(<c.\"DAYS\">, M)] [MIN(<c.\"DAYS\">)] [MAX(<c.\"DAYS\">)] [AVG(<c.\"DAYS\">)] [COUNT(M)]"))
            << QStringList{"1.甲@0", "2.乙@20", "3.丙@40", "4.丁@60", "18 1 10 4.5 4@80"};
        // With 2 as third argument the sum grows row by row: 3, 3 + 4 = 7, 7 + 10 = 17, 17 + 1 =
        // 18.
        QTest::newRow("a running total in the rows")
            << masterOf("M", "c", 50, Memo("R", "[<c.\"NAME\">][SUM(<c.\"DAYS\">, M, 2)]"))
            << QStringList{"甲3@0", "乙7@20", "丙17@40", "丁18@60"};
        // The band's footer counts all 4 rows, not just the 1 of the last group before it.
        QTest::newRow("header and footer of the band around its groups")
            << BandXml("TfrxHeader", "H", 10, 20, Memo("H1", "表头")) + header + rowBand + footer
                   + BandXml("TfrxFooter", "F", 110, 20, Memo("F1", "合计[COUNT(M)]例"))
            << QStringList{"表头@0", "内科@20", "1.甲@40", "2.乙@60", "内科共2例7天@80", "外科@100", "1.丙@120", "外科共1例10天@140",
                           "儿科@160", "1.丁@180", "儿科共1例1天@200", "合计4例@220"};
        // 丁 has 1 day and drops out, and COUNT takes in only the 3 rows that passed.
        QTest::newRow("Filter picks rows")
            << masterOf("M", "c", 50, Memo("R", "[<c.\"NAME\">]"), "Filter=\"&#60;c.&#34;DAYS&#34;&#62; &#62; 2\"")
                   + BandXml("TfrxReportSummary", "S", 200, 20, Memo("S1", "[COUNT(M)]"))
            << QStringList{"甲@0", "乙@20", "丙@40", "3@60"};
        // The outer condition is true for 3, 4 and 10 days and false for 1. At 丁 both groups
        // change: the inner footer comes first, then the outer one with 3, then both headers again
        // from the outside in.
        QTest::newRow("nested groups: a footer closes its group and the ones inside")
            << BandXml("TfrxGroupHeader", "G0", 10, 20, Memo("G0M", "[IIF(<c.\"DAYS\"> > 2, '长', '短')]"), "Condition=\"&#60;c.&#34;DAYS&#34;&#62; &#62; 2\"")
                   + header + rowBand + footer + BandXml("TfrxGroupFooter", "GF0", 110, 20, Memo("F0", "[COUNT(M)]"))
            << QStringList{"长@0", "内科@20", "1.甲@40", "2.乙@60", "内科共2例7天@80", "外科@100", "1.丙@120", "外科共1例10天@140",
                           "3@160", "短@180", "儿科@200", "1.丁@220", "儿科共1例1天@240", "1@260"};
    }

    void groupsAndAggregates()
    {
        QFETCH(QString, bands);
        QFETCH(QStringList, printed);
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}});
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(placed(r.pages.at(0)), printed);
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
    }

    void detailBands_data()
    {
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QStringList>("printed");
        const QString master = masterOf("M", "c", 20, Memo("R", "[<c.\"NAME\">]"));
        // The filter compares with the current master row, so its outcome differs from one master
        // to the next.
        const QString byCase = "Filter=\"&#60;f.&#34;CASEID&#34;&#62; = &#60;c.&#34;ID&#34;&#62;\"";
        const QString detail = BandXml("TfrxDetailData", "D", 50, 20, Memo("DR", "  [Line].[<f.\"FOOD\">]×[<f.\"QTY\">]"), "DataSetName=\"f\" " + byCase);
        // 乙 and 丁, ids 2 and 4, have no foods and are missing from the result.
        QTest::newRow("detail rows under each master row, filtered by it; masters without any left out")
            << master + detail << QStringList{"甲@0", "  1.米饭×2@20", "  2.鸡蛋×1@40", "丙@60", "  1.鱼×5@80"};
        QTest::newRow("PrintIfDetailEmpty prints masters without detail rows")
            << masterOf("M", "c", 20, Memo("R", "[<c.\"NAME\">]"), "PrintIfDetailEmpty=\"True\"") + detail
            << QStringList{"甲@0", "  1.米饭×2@20", "  2.鸡蛋×1@40", "乙@60", "丙@80", "  1.鱼×5@100", "丁@120"};
        // The template holds two footers: the one right after the detail closes each master's
        // foods, the last one closes the masters. The detail sums start anew per master, 2 + 1 = 3
        // and then 5, and the master count is 2 because 乙 and 丁 were not printed.
        QTest::newRow("a detail header and footer per master row, the master's footer at the end")
            << master + BandXml("TfrxHeader", "DH", 40, 20, Memo("DH1", "  食品")) + detail
                   + BandXml("TfrxFooter", "DF", 80, 20, Memo("DF1", "  [COUNT(D)]种[SUM(<f.\"QTY\">)]份"))
                   + BandXml("TfrxFooter", "MF", 110, 20, Memo("MF1", "[COUNT(M)]例"))
            << QStringList{"甲@0", "  食品@20", "  1.米饭×2@40", "  2.鸡蛋×1@60", "  2种3份@80", "丙@100", "  食品@120", "  1.鱼×5@140",
                           "  1种5份@160", "2例@180"};
        // The subdetail has no data set, only RowCount 1, so it prints once per detail row and
        // reads the current rows of both data sets above it.
        QTest::newRow("subdetail under detail")
            << master + detail
                   + BandXml("TfrxSubdetailData", "SD", 80, 20, Memo("S", "    [<c.\"NAME\">]的[<f.\"FOOD\">]"), "RowCount=\"1\"")
            << QStringList{"甲@0", "  1.米饭×2@20", "    甲的米饭@40", "  2.鸡蛋×1@60", "    甲的鸡蛋@80", "丙@100", "  1.鱼×5@120", "    丙的鱼@140"};
    }

    void detailBands()
    {
        QFETCH(QString, bands);
        QFETCH(QStringList, printed);
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}, {"f", foods()}});
        QCOMPARE(placed(r.pages.at(0)), printed);
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
    }

    // Columns: rows side by side, the next band below the last line.
    void columns()
    {
        // Object() does not escape its attributes, so the expression is written in escaped form
        // here, unlike the texts given to Memo().
        const QString bands = masterOf("M", "c", 20, Object("TfrxMemoView", "R", 0, "Text=\"[&#60;c.&#34;NAME&#34;&#62;]\""),
                                       "Columns=\"3\" ColumnWidth=\"200\" ColumnGap=\"10\"")
                            + BandXml("TfrxReportSummary", "S", 60, 20, Memo("S1", "完"));
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}});
        const auto &o = r.pages.at(0).objects;
        QCOMPARE(Texts(r.pages.at(0)), (QStringList{"甲", "乙", "丙", "丁", "完"}));
        const QPointF origin = o.at(0).object.rect.topLeft();
        // A column is 200 wide with a gap of 10, so rows start at 0, 210 and 420; the fourth wraps
        // to 0 on the next line, 20 lower.
        QCOMPARE(o.at(1).object.rect.topLeft() - origin, QPointF(210, 0));
        QCOMPARE(o.at(2).object.rect.topLeft() - origin, QPointF(420, 0));
        QCOMPARE(o.at(3).object.rect.topLeft() - origin, QPointF(0, 20));
        // The summary clears the second line, though that holds a single row: 2 * 20 = 40.
        QCOMPARE(o.at(4).object.rect.topLeft() - origin, QPointF(0, 40));
    }

    // KeepTogether moves a master row with its details to the next page when they would be split there, and not when they fit on no page.
    void keepTogether_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("details");
        QTest::addColumn<bool>("secondRowAfterFirst"); // on the page where the first row's content ends
        // A master with 5 details takes 400 + 5 * 40 = 600. The second starts at 600 and its own
        // 400 still fit into 1047, but not all its details.
        QTest::newRow("split without") << false << 5 << true;
        // Both would need 1200, so the second master moves to the top of the next page.
        QTest::newRow("kept together") << true << 5 << false;
        // 400 + 47 * 40 = 2280 fits on no page, so nothing is gained by moving. The first master's
        // details run over to page three, where 5 of them take 200 and the second master follows.
        QTest::newRow("too long for any page") << true << 47 << true;
    }

    void keepTogether()
    {
        QFETCH(bool, keep);
        QFETCH(int, details);
        QFETCH(bool, secondRowAfterFirst);
        QList<QVariantList> items;
        for (int i = 0; i < details; ++i) items << QVariantList{i};
        const QString bands = BandXml("TfrxMasterData", "M", 20, 400, Memo("R", "病例[Line]"), QStringLiteral("RowCount=\"2\" KeepTogether=\"%1\"").arg(keep ? "True" : "False"))
                            + BandXml("TfrxDetailData", "D", 450, 40, Memo("DR", "食品[Line]"), "DataSetName=\"f\"");
        const PreparedReport r = Prepare(Xml(bands), {{"f", rows.Make({"N"}, items)}});
        int rowsFound = 0;
        for (const PreparedPage &p : r.pages) {
            const QStringList t = Texts(p);
            if (!t.contains(QStringLiteral("病例2"))) continue;
            ++rowsFound;
            // Standing first on its page means the second master was moved there; anything before
            // it means it followed the first one's content.
            QCOMPARE(t.first() != QStringLiteral("病例2"), secondRowAfterFirst);
        }
        QCOMPARE(rowsFound, 1);
        // Every detail row printed once, whatever moved.
        int printed = 0;
        for (const PreparedPage &p : r.pages) printed += int(Texts(p).filter(QStringLiteral("食品")).size());
        // Two masters, each with the full set of details, so rows lost or repeated by the move
        // would show.
        QCOMPARE(printed, 2 * details);
    }

    // KeepTogether on a group header moves a group that would be split onto the next page, and leaves one that fits on no page where it falls.
    void groupKeptTogether_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QList<QStringList>>("pages");
        // 内科 takes 20 + 300 + 300 + 20 = 640 and 外科 340, together 980. The header of 儿科 still fits
        // at 980, its row of 300 does not and is parted from it.
        QTest::newRow("split without")
            << false << 300 << QList<QStringList>{{"内科", "甲", "乙", "2例", "外科", "丙", "1例", "儿科"}, {"丁", "1例"}};
        QTest::newRow("kept together") << true << 300 << QList<QStringList>{{"内科", "甲", "乙", "2例", "外科", "丙", "1例"}, {"儿科", "丁", "1例"}};
        // 内科 needs 1240 and is split where it falls. Its rest on page two takes 620, and the 640
        // of 外科 no longer fit below, nor do those of 儿科 below 外科.
        QTest::newRow("too long for any page, the others kept")
            << true << 600 << QList<QStringList>{{"内科", "甲"}, {"乙", "2例"}, {"外科", "丙", "1例"}, {"儿科", "丁", "1例"}};
    }

    void groupKeptTogether()
    {
        QFETCH(bool, keep);
        QFETCH(int, rowHeight);
        QFETCH(QList<QStringList>, pages);
        const QString bands = BandXml("TfrxGroupHeader", "GH", 20, 20, Memo("G", "[<c.\"WARD\">]"),
                                      QStringLiteral("Condition=\"c.&#34;WARD&#34;\" KeepTogether=\"%1\"").arg(keep ? "True" : "False"))
                            + BandXml("TfrxMasterData", "M", 50, rowHeight, Memo("R", "[<c.\"NAME\">]"), "DataSetName=\"c\"")
                            + BandXml("TfrxGroupFooter", "GF", 700, 20, Memo("F", "[COUNT(M)]例"));
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}});
        QList<QStringList> printed;
        for (const PreparedPage &p : r.pages) printed << Texts(p);
        QCOMPARE(printed, pages);
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
    }

    // Bands of each page: the column footer below its last row, the page footer at its bottom, an overlay under or over all.
    // Their aggregates count the page's rows; the row that went on to the next page counts there.
    void pageBands_data()
    {
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QList<QStringList>>("pages");
        // Three rows of 300 fill 900; the fourth would end at 1200 and goes to page two. The
        // footers must count it there: 3 on the first page, 1 on the second.
        const QString rowBand = BandXml("TfrxMasterData", "M", 50, 300, Memo("R", "[<c.\"NAME\">]"), "DataSetName=\"c\"");
        // The Top of 900 is not where it prints: the footer ends at the page's bottom, 1047 - 20 =
        // 1027.
        const QString pageFooter = BandXml("TfrxPageFooter", "PF", 900, 20, Memo("P", "第[Page]页[COUNT(M)]例"));
        // The %1 stays open for the extra attribute of each case. Top 500 does not count either,
        // as the overlay is expected level with the first row.
        const QString overlay = "<TfrxOverlay Name=\"O\" Left=\"0\" Top=\"500\" Width=\"718\" Height=\"100\" %1>" + Memo("W", "内部资料[Page]") + "</TfrxOverlay>";
        QTest::newRow("column footer below each page's rows, page footer at the bottom")
            << rowBand + BandXml("TfrxColumnFooter", "CF", 800, 20, Memo("C", "本页[COUNT(M)]例")) + pageFooter
            << QList<QStringList>{{"甲@0", "乙@300", "丙@600", "本页3例@900", "第1页3例@1027"}, {"丁@0", "本页1例@300", "第2页1例@1027"}};
        QTest::newRow("an overlay under each page's objects, from the top of the page")
            << rowBand + pageFooter + QString(overlay).arg(QString())
            << QList<QStringList>{{"内部资料1@0", "甲@0", "乙@300", "丙@600", "第1页3例@1027"}, {"内部资料2@0", "丁@0", "第2页1例@1027"}};
        QTest::newRow("an overlay over them with PrintOnTop")
            << rowBand + pageFooter + QString(overlay).arg("PrintOnTop=\"True\"")
            << QList<QStringList>{{"甲@0", "乙@300", "丙@600", "第1页3例@1027", "内部资料1@0"}, {"丁@0", "第2页1例@1027", "内部资料2@0"}};
    }

    void pageBands()
    {
        QFETCH(QString, bands);
        QFETCH(QList<QStringList>, pages);
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}});
        QList<QStringList> printed;
        for (const PreparedPage &p : r.pages) printed << placed(p);
        QCOMPARE(printed, pages);
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
    }

    // Bands that belong to no data band are said, and a condition or filter that cannot be evaluated leaves the rows as they are.
    void whatCannotBeFollowedIsSaid()
    {
        // Three separate troubles: a condition that names nothing known, a filter that yields a
        // name instead of a yes or no, and a group footer above any group header.
        const QString bands = BandXml("TfrxGroupHeader", "GH", 20, 20, Memo("G", "组"), "Condition=\"Nobody\"")
                            + masterOf("M", "c", 50, Memo("R", "[<c.\"NAME\">]"), "Filter=\"&#60;c.&#34;NAME&#34;&#62;\"")
                            + BandXml("TfrxGroupFooter", "Lonely", 5, 20, Memo("L", "孤"));
        const PreparedReport r = Prepare(Xml(bands), {{"c", cases()}});
        // The header prints once, all four rows pass and the stray footer is left out.
        QCOMPARE(Texts(r.pages.at(0)), (QStringList{"组", "甲", "乙", "丙", "丁"}));
        QCOMPARE(r.notices.size(), 3);
        // Only the notice about the footer is tied to a place in the list; the other two are
        // looked for in the joined text.
        QVERIFY(r.notices.at(0).contains(QStringLiteral("Lonely")));
        QVERIFY(r.notices.join(u' ').contains(QStringLiteral("Nobody")));
        QVERIFY(r.notices.join(u' ').contains(QStringLiteral("筛选条件")));
    }
};

QTEST_MAIN(TestBands)
#include "tst_bands.moc"
