/*
 * Builds an executable Qt Test case for reading .fr3 templates and writing them back with as few
 * byte changes as possible. Templates, built in or loaded from disk, go through parse() to a tree
 * of Element, are changed directly or through DesignDocument, and come out of SerializeTemplate or
 * SaveAs. Results are checked as bytes, as tree differences from TemplateDiff, or as a count of
 * changed lines. Qt Test runs each private slot as a test, once per row where a slot of the same
 * name ending in _data supplies rows. The style tests put both the input and the expected output
 * through styled(), so an expectation is written only once, in the plain style.
 */
#include "platform/report/DesignDocument.h"
#include "TemplateDiff.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Report;
using TemplateDiff::differences;
using TemplateDiff::named;

namespace {

// What hospitals' files carry beyond the standard template: a dialog page with
// its controls, data components, an object kind the engine does not know with
// elements of its own, a script with statements, numbers with decimal commas,
// sets in the old bracket notation, character data, escaped texts.
const QByteArray kRichTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="3.22" DotMatrixReport="False" PreviewOptions.Zoom="1,5" ReportOptions.CreateDate="39813,5432" ScriptLanguage="PascalScript" ScriptText.Text="procedure MasterData1OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Memo2.Visible := &#60;frxDBDataset1.&#34;BRXB00&#34;&#62; = '1';&#13;&#10;end;&#13;&#10;&#13;&#10;begin&#13;&#10;&#13;&#10;end.">
  <Datasets>
    <item DataSet="frxDBDataset1" DataSetName="frxDBDataset1"/>
  </Datasets>
  <Variables>
    <item Name=" 分类"/>
    <item Name="医院" Value="&#39;人民医院&#39;"/>
  </Variables>
  <Styles/>
  <TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000">
    <TfrxADOQuery Name="ADOQuery1" SQL.Text="select * from dual where a &#60; 3" Left="40" Top="24"/>
  </TfrxDataPage>
  <TfrxDialogPage Name="DialogPage1" Caption="选择" Height="200,5" Width="300">
    <TfrxButtonControl Name="Button1" Left="10" Top="10" Width="75" Height="25" Caption="确定" ModalResult="1"/>
  </TfrxDialogPage>
  <TfrxReportPage Name="Page1" Orientation="poLandscape" PaperWidth="297" PaperHeight="210" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" ColumnWidth="0" ColumnPositions.Text="" HGuides.Text="" VGuides.Text="">
    <TfrxReportTitle Name="ReportTitle1" Height="30,23622" Left="0" Top="18,89765" Width="1046,92981">
      <TfrxMemoView Name="Memo1" Left="7,55906" Top="3,77953" Width="400" Height="22,67718" Font.Charset="134" Font.Color="-16777208" Font.Height="-20" Font.Name="宋体" Font.Style="[fsBold,fsUnderline]" Frame.Typ="[ftLeft,ftRight,ftTop,ftBottom]" HAlign="haCenter" ParentFont="False" Text="病例 &#34;报告&#34; &amp; 表&#13;&#10;第二行 &#60;b&#62;"/>
      <TfrxCrossView Name="Cross1" Left="420" Top="0" Width="200" Height="30" CellFields.Text="KPH000&#13;&#10;">
        <TfrxMemoView Name="Cross1Cell" Text="格"/>
        <Cells/>
      </TfrxCrossView>
    </TfrxReportTitle>
    <TfrxGroupHeader Name="GroupHeader1" Height="20" Top="60" Width="1046,92981" Condition="frxDBDataset1.&#34;BRXB00&#34;"/>
    <TfrxMasterData Name="MasterData1" Height="22,67718" Top="90,70872" Width="1046,92981" DataSet="frxDBDataset1" DataSetName="frxDBDataset1" OnBeforePrint="MasterData1OnBeforePrint" RowCount="0">
      <TfrxMemoView Name="Memo2" Left="0" Top="0" Width="120,94496" Height="18,89765" DataSet="frxDBDataset1" DataSetName="frxDBDataset1" DataField="HZXM00" Frame.Typ="15" Frame.Width="0,5" Color="15790320"/>
      <TfrxCheckBoxView Name="CheckBox1" Left="130" Top="2" Width="15" Height="15" CheckStyle="csCheck" Expression="&#60;frxDBDataset1.&#34;SFDY01&#34;&#62;"/>
      <TfrxLineView Name="Line1" Left="150" Top="9,44882" Width="100" Height="0" Frame.Typ="4" Diagonal="False"/>
      <TfrxMemoView Name="Memo3" Left="260" Top="0" Width="100" Height="18">
        <Memo.UTF8W>旧式的文本</Memo.UTF8W>
      </TfrxMemoView>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

// A small template in the two-space, LF style; the styles below are made from it.
const QByteArray kPlainTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.9" Description="&#34;病例&#34;" ScriptText.Text="begin&#13;&#10;end.">
  <Datasets>
    <item DataSet="ds" DataSetName="ds"/>
  </Datasets>
  <Variables/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxMasterData Name="MasterData1" Height="30" Top="20" Width="700" DataSet="ds" DataSetName="ds" RowCount="0">
      <TfrxMemoView Name="Memo1" Left="7,55906" Top="3" Width="120" Height="18" Font.Name="宋体" Text="病例 &#34;报告&#34; &amp; [ds.&#34;A&#34;]"/>
      <TfrxMemoView Name="Memo2" Left="130" Top="3" Width="120" Height="18" Text="第二"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

// How other designers write the same file.
QByteArray styled(QByteArray xml, const QString &style)
{
    // Reads the leading blanks of each line as two per level and writes one unit per level
    // instead: six blanks become three tabs, or nothing when the unit is empty. It works on the
    // current xml, captured by reference, and returns a new array.
    const auto indentWith = [&](const QByteArray &unit) {
        QByteArray out;
        for (const QByteArray &line : xml.split('\n')) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line.at(blanks) == ' ') ++blanks;
            out += unit.repeated(blanks / 2) + line.mid(blanks) + '\n';
        }
        // split yields one piece more than there are line feeds, and the loop ends each piece with
        // one, so the last line feed is surplus.
        out.chop(1);
        return out;
    };
    // Has to match the first line of the plain template exactly, because the steps below find it
    // by searching for this text.
    const QByteArray declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
    // Keywords in the style name pick the steps, and the order of the steps matters. Indentation
    // comes first, while each level is still two blanks; the doctype and odd spacing steps then
    // add lines with blanks of their own.
    if (style.contains(QLatin1StringView("tabs"))) xml = indentWith("\t");
    if (style.contains(QLatin1StringView("no indentation"))) xml = indentWith("");
    // A style with this keyword leaves nothing for the BOM and doctype steps to find, as both
    // replace the declaration.
    if (style.contains(QLatin1StringView("no declaration"))) xml.replace(declaration + '\n', "");
    if (style.contains(QLatin1StringView("BOM")))
        xml.replace(declaration, "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone=\"yes\" ?>");
    if (style.contains(QLatin1StringView("doctype"))) {
        // The internal subset is there to trip a simple scan: it holds several closing angle
        // brackets before the one that ends the doctype, and a lone apostrophe inside a comment
        // that opens no quoted string.
        xml.replace(declaration + '\n', declaration + "\n<!DOCTYPE TfrxReport [\n  <!ENTITY hosp \"人民医院\">\n  <!-- it's ours -->\n]>\n<!-- 由另一设计器保存 -->\n");
        // Finds nothing in the expected file of the "first variable" change, where the pair is
        // already open with an item in it.
        xml.replace("<Variables/>", "<Variables></Variables>");
        // An attribute that refers to the entity declared above. Expected output keeps the
        // reference itself, so writing the expanded text in its place would fail the byte
        // comparison.
        xml.replace(R"(Version="4.9")", R"(Version="4.9" Author="&hosp;")");
        xml.replace("  </TfrxReportPage>", "    <!-- 末尾 -->\n  </TfrxReportPage>");
    }
    // Covers line breaks and blanks inside a tag, blanks around the equals sign, both kinds of
    // quotes in one tag, and blank lines after the root element.
    if (style.contains(QLatin1StringView("odd spacing"))) {
        xml.replace(R"(<TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">)",
                    "<TfrxReportPage\n      Name = \"Page1\"\n      PaperWidth='210' PaperHeight=\"297\" >");
        // The second replacement matters for expected files in which the element has been opened
        // to take a first variable; the first handles the empty form.
        xml.replace("<Variables/>", "<Variables />").replace("<Variables>", "<Variables >");
        // Matches only the Description attribute of the root, since in the memo's text the quotes
        // stand around another word.
        xml.replace("&#34;病例&#34;", "&quot;病例&quot;");
        xml.replace("</TfrxReport>", "</TfrxReport  >\n\n");
    }
    // Comes after every step that searches for or inserts Chinese text, because those work on
    // UTF-8 bytes. The label in the declaration is changed first and the whole text converted
    // after, so that label and bytes agree.
    if (style.contains(QLatin1StringView("GB2312"))) {
        xml.replace("utf-8", "GB2312");
        QStringEncoder gb("GB2312");
        xml = gb(QString::fromUtf8(xml));
    }
    // Must stay last: the steps above search for bare line feeds and insert more of them. Working
    // on encoded bytes does no harm here, as both bytes of a GB2312 double-byte character have the
    // high bit set and cannot look like a line feed.
    if (style.contains(QLatin1StringView("CRLF"))) xml.replace("\n", "\r\n");
    return xml;
}

// These are more than row labels: styled() searches them for its keywords, so rewording one can
// change the file it makes. "LF, two spaces" contains no keyword and yields the template as it
// stands.
const QStringList kStyles = {"LF, two spaces", "CRLF, two spaces", "LF, tabs", "CRLF, tabs, no declaration", "CRLF, no indentation",
                             "BOM, declaration in single quotes", "doctype, entities, comments, empty pairs",
                             "odd spacing, CRLF", "GB2312, CRLF, tabs"};

// The list names the data sets handed to the reader along with the bytes; "ds" is the one the
// plain template uses, "frxDBDataset1" the one in the rich template.
ReportTemplate parse(const QByteArray &xml)
{
    return ParseTemplate(xml, QStringLiteral("test.fr3"), {QStringLiteral("frxDBDataset1"), QStringLiteral("frxDBDataset2"),
                                                            QStringLiteral("frxDBDataset3"), QStringLiteral("ds")});
}

// Gives an empty array when the file cannot be opened; unchangedRoundTrip checks for that before
// parsing. STANDARD_TEMPLATE has to expand to a string literal, because QStringLiteral needs one
// at compile time.
QByteArray standardTemplate()
{
    QFile file(QStringLiteral(STANDARD_TEMPLATE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many lines of the first file the second has replaced, and by how many:
// what lies between their common beginning and their common end.
std::pair<int, int> changedLines(const QByteArray &before, const QByteArray &after)
{
    // A carriage return stays at the end of its line, so a changed line ending counts as a changed
    // line.
    const QList<QByteArray> a = before.split('\n'), b = after.split('\n');
    // The tail may only use lines the head has not taken. With two equal lines before and three
    // after, the head takes two and the tail none, giving 0 replaced and 1 written; without the
    // limit the tail would count the same lines again and the result would go negative. Two
    // changes far apart count every line between them as well.
    qsizetype head = 0, tail = 0;
    while (head < std::min(a.size(), b.size()) && a.at(head) == b.at(head)) ++head;
    while (tail < std::min(a.size(), b.size()) - head && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail)) ++tail;
    return {int(a.size() - head - tail), int(b.size() - head - tail)};
}

// Carries nothing but a tag and a name, so it is written as a single line, which the "band" rows
// of changesTouchOnlyWhatChanged count on. A local variable called band, as some functions here
// have, hides this function.
Element band(const QString &name)
{
    Element e;
    e.tag = QStringLiteral("TfrxMasterData");
    e.attributes = {{QStringLiteral("Name"), name}};
    return e;
}

// The first memo of the first master band of the first report page.
ItemPath firstMasterMemo(const DesignDocument &d)
{
    // The last index in the path counts all children of the band, not just memos. In the rich
    // template the result is Memo2, child 0 of MasterData1.
    for (const int page : d.Pages())
        for (const ItemPath &band : d.Bands(page))
            if (d.Item(band).tag == QLatin1StringView("TfrxMasterData"))
                for (int i = 0; i < d.Item(band).children.size(); ++i)
                    if (d.Item(band).children.at(i).tag == QLatin1StringView("TfrxMemoView")) return {page, band.band, i};
    // With no such memo a default path comes back, so a caller should check it with IsValid, as
    // changesTouchOnlyWhatChanged does.
    return {};
}

}

// Writing a template back: nothing read is lost, nothing unchanged changes.
class TestTemplateWriter : public QObject {
    Q_OBJECT

private slots:
    void unchangedRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("standard template") << standardTemplate();
        QTest::newRow("hospital's template") << kRichTemplate;
    }

    // Written anew, as a tree made in the designer is: the same elements,
    // attributes and values in the same order; written again, the same bytes.
    void unchangedRoundTrip()
    {
        QFETCH(QByteArray, xml);
        // An empty array means the standard template could not be read, which should show up here
        // and not as a parsing problem.
        QVERIFY(!xml.isEmpty());
        const ReportTemplate loaded = parse(xml);
        Element fresh = loaded.root; // as if made in the designer: no file to keep the bytes of
        // A std::function because the lambda has to call itself by name. Every level needs its
        // source cleared, or the elements below the root would still have their original bytes. It
        // works on a copy, so loaded stays intact for the comparisons.
        const std::function<void(Element &)> forget = [&](Element &e) {
            e.source.reset();
            for (Element &c : e.children) forget(c);
        };
        forget(fresh);
        const QByteArray written = SerializeTemplate(fresh);
        const ReportTemplate again = parse(written);
        QCOMPARE(differences(loaded.root, again.root), QStringList());
        // This time the tree comes from parsing and has not been stripped of its source, so the
        // freshly written bytes must themselves survive being read and written.
        QCOMPARE(SerializeTemplate(again.root), written);
        // What the engine makes of it is the same too.
        QCOMPARE(again.pages.size(), loaded.pages.size());
        QCOMPARE(again.script, loaded.script);
    }

    void unchangedBytes_data()
    {
        // All styles of the plain template are tried, then the standard template and the rich one
        // as they are.
        QTest::addColumn<QByteArray>("xml");
        for (const QString &style : kStyles) QTest::newRow(qPrintable(style)) << styled(kPlainTemplate, style);
        QTest::newRow("standard template") << standardTemplate();
        QTest::newRow("hospital's template") << kRichTemplate;
    }

    // Read and written without a change: byte for byte the file as read, whoever wrote it.
    void unchangedBytes()
    {
        QFETCH(QByteArray, xml);
        const ReportTemplate loaded = parse(xml);
        // Without a kept source the writer would have to compose the file anew, so this separates
        // a lost source from bytes copied wrongly.
        QVERIFY(loaded.root.source);
        QCOMPARE(SerializeTemplate(loaded.root), xml);
    }

    // One change through the designer: the file as read with only that change made, in the file's own style.
    void oneChangeInTheFilesStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("change");
        // styled() is applied to this column only in the test itself, so the changes below must
        // leave intact the text that its steps search for.
        QTest::addColumn<QByteArray>("expected"); // in the plain style, made into the row's
        // Includes the indentation but not the line feed before it. The "delete" row adds that
        // line feed to its search, so that no blank line is left behind.
        const QByteArray memo2 = R"(      <TfrxMemoView Name="Memo2" Left="130" Top="3" Width="120" Height="18" Text="第二"/>)";
        // Each entry pairs the name of a change with the file it should give. Between them they
        // expect a new attribute after the existing ones, a new element on a line of its own at
        // its siblings' indentation, and an empty element opened into a pair with its child one
        // level deeper.
        const std::pair<const char *, QByteArray> changes[] = {
            {"move", QByteArray(kPlainTemplate).replace(R"(Left="7,55906")", R"(Left="10")")},
            {"text", QByteArray(kPlainTemplate).replace(R"(病例 &#34;报告&#34; &amp; [ds.&#34;A&#34;])", R"(新 &#34;x&#34; &lt;y&gt; &amp;&#13;&#10;二)")},
            {"bold", QByteArray(kPlainTemplate).replace(R"(Text="第二"/>)", R"(Text="第二" Font.Style="1"/>)")},
            {"add", QByteArray(kPlainTemplate).replace(memo2, memo2 + "\n      <TfrxMemoView Name=\"Memo3\" Left=\"1\"/>")},
            {"delete", QByteArray(kPlainTemplate).replace("\n" + memo2, "")},
            {"first variable", QByteArray(kPlainTemplate).replace("<Variables/>", "<Variables>\n    <item Name=\"医院\" Value=\"'人民医院'\"/>\n  </Variables>")},
        };
        // Every style is crossed with every change, so a style added to the list is tested with
        // all of them.
        for (const QString &style : kStyles)
            for (const auto &[change, expected] : changes)
                QTest::addRow("%s: %s", qPrintable(style), change) << style << QString::fromLatin1(change) << expected;
    }

    void oneChangeInTheFilesStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, change);
        QFETCH(QByteArray, expected);
        Element root = parse(styled(kPlainTemplate, style)).root;
        // The indices hold in every style: Datasets is 0, Variables 1 and the page 2. The comments
        // that the doctype style adds come before the root or after the band, so they do not shift
        // these positions.
        Element &band = root.children[2].children[0];
        // Refers into the band's list of children, so it must not be used once an element has been
        // appended to that list or removed from it.
        Element &memo1 = band.children[0];
        if (change == QLatin1StringView("move")) DesignDocument::SetNumber(memo1, QStringLiteral("Left"), 10);
        // Holds each kind of character that needs escaping. The expected file has the quotes as
        // &#34;, the angle brackets as &lt; and &gt;, the ampersand as &amp; and the line break as
        // &#13;&#10;.
        if (change == QLatin1StringView("text")) memo1.SetAttribute(QStringLiteral("Text"), QStringLiteral("新 \"x\" <y> &\r\n二"));
        if (change == QLatin1StringView("bold")) band.children[1].SetAttribute(QStringLiteral("Font.Style"), QStringLiteral("1"));
        if (change == QLatin1StringView("add")) {
            Element memo3;
            memo3.tag = QStringLiteral("TfrxMemoView");
            memo3.attributes = {{QStringLiteral("Name"), QStringLiteral("Memo3")}, {QStringLiteral("Left"), QStringLiteral("1")}};
            band.children.append(memo3);
        }
        if (change == QLatin1StringView("delete")) band.children.removeLast();
        if (change == QLatin1StringView("first variable")) {
            Element item;
            item.tag = QStringLiteral("item");
            item.attributes = {{QStringLiteral("Name"), QStringLiteral("医院")}, {QStringLiteral("Value"), QStringLiteral("'人民医院'")}};
            // Variables has no children until now, so there is no sibling whose indentation could
            // be copied.
            root.children[1].children.append(item);
        }
        // The unchanged parts are compared too, so a writer that tidied quotes, blanks or line
        // ends elsewhere in the file would fail here.
        QCOMPARE(SerializeTemplate(root), styled(expected, style));
    }

    // A character the file's encoding has no code for is written as a character reference.
    void characterOutsideTheEncoding()
    {
        const QByteArray gb = styled(kPlainTemplate, QStringLiteral("GB2312"));
        Element root = parse(gb).root;
        // Mixes characters GB2312 has with two it lacks. The emoji takes two UTF-16 units in a
        // QString yet must become one reference, &#128512; for U+1F600, not one for each unit.
        root.children[2].children[0].children[1].SetAttribute(QStringLiteral("Text"), QStringLiteral("第二 \U0001F600 €"));
        const QByteArray written = SerializeTemplate(root);
        // The search text must be in the same encoding as the file, or it would not be found among
        // the GB2312 bytes.
        const auto inGb = [](const QString &text) { return QByteArray(QStringEncoder("GB2312")(text)); };
        QCOMPARE(written, QByteArray(gb).replace(inGb(QStringLiteral("Text=\"第二\"")), inGb(QStringLiteral("Text=\"第二 &#128512; &#8364;\""))));
        // Read back, the references turn into the original characters again, so nothing is lost by
        // the narrower encoding.
        QCOMPARE(parse(written).root.children[2].children[0].children[1].Attribute(u"Text"),
                 QStringLiteral("第二 \U0001F600 €"));
    }

    // Markup that an entity expands to is not where the bytes have it: the tree is written anew, whole.
    void entityMarkupWrittenAnew()
    {
        // The entity stands for a whole item element, unlike the one in the doctype style, which
        // only supplies text inside an attribute and for which unchangedBytes still expects a kept
        // source.
        const QByteArray xml = QByteArray(kPlainTemplate)
                                   .replace("?>\n", "?>\n<!DOCTYPE TfrxReport [<!ENTITY v \"<item Name='医院' Value='1'/>\">]>\n")
                                   .replace("<Variables/>", "<Variables>&v;</Variables>");
        const ReportTemplate loaded = parse(xml);
        // Shows that the entity was expanded and its item read as a variable; otherwise the checks
        // below would say nothing about expanded markup.
        QCOMPARE(loaded.variables.size(), 1);
        QVERIFY(!loaded.root.source);
        QCOMPARE(differences(loaded.root, parse(SerializeTemplate(loaded.root)).root), QStringList());
    }

    // The values that escaping could spoil come back exactly.
    void escapedValuesSurvive()
    {
        const Element root = parse(SerializeTemplate(parse(kRichTemplate).root)).root;
        const Element &memo = named(root, u"Memo1");
        QCOMPARE(memo.Attribute(u"Text"), QStringLiteral("病例 \"报告\" & 表\r\n第二行 <b>"));
        // The old bracket notation has to stay as it is and not be turned into a number.
        QCOMPARE(memo.Attribute(u"Font.Style"), QStringLiteral("[fsBold,fsUnderline]"));
        // This memo keeps its text as character data in a child element, not in a Text attribute.
        QCOMPARE(named(root, u"Memo3").children.at(0).text, QStringLiteral("旧式的文本"));
        // The name begins with a blank, which trimming would lose.
        QCOMPARE(root.children.at(1).children.at(0).Attribute(u"Name"), QStringLiteral(" 分类"));
        // Kept as text with its decimal comma, not converted to a number and back.
        QCOMPARE(root.Attribute(u"PreviewOptions.Zoom"), QStringLiteral("1,5"));
        QVERIFY(parse(kRichTemplate).ScriptHasStatements());
    }

    // A change touches exactly the attributes changed, or adds exactly the element added.
    void changesTouchOnlyWhatChanged_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("change");
        // Short forms that the test completes: "@Left" gets the path of the memo in front, and "+"
        // stands for the new band. The real paths depend on the template and are not known here.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("linesReplaced");
        QTest::addColumn<int>("linesWritten"); // in their place
        for (const auto &[name, xml] : {std::pair{"standard", standardTemplate()}, std::pair{"hospital's", kRichTemplate},
                                        std::pair{"CRLF and tabs", styled(kPlainTemplate, QStringLiteral("CRLF, tabs"))}}) {
            // Both attributes stand in the same tag on one line, so two differences still make
            // only one replaced line.
            QTest::addRow("%s: move", name) << xml << "move" << QStringList{"@Left", "@Top"} << 1 << 1;
            QTest::addRow("%s: text", name) << xml << "text" << QStringList{"@Text"} << 1 << 1;
            // An added element replaces nothing: 0 lines go and 1 comes, so the lines around it
            // must stay as they were.
            QTest::addRow("%s: band", name) << xml << "band" << QStringList{"+"} << 0 << 1;
        }
    }

    void changesTouchOnlyWhatChanged()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        // Kept as the state before the change; the document works on its own tree, and the saved
        // file is compared with this one.
        const ReportTemplate loaded = parse(xml);
        DesignDocument document(loaded);
        const ItemPath memo = firstMasterMemo(document);
        QVERIFY(document.IsValid(memo));
        // Where the changes are: the memo's attributes, or a band after the last child of its page.
        const QString page = QStringLiteral("TfrxReport/") + document.Root().children.at(memo.page).Attribute(u"Name");
        const QString memoPath = page + u'/' + document.Item(memo.Band()).Attribute(u"Name") + u'/' + document.Item(memo).Attribute(u"Name");
        // Asked for before the edit, while the name is still free, so the call inside the edit is
        // expected to give the same name.
        const QString newBand = document.NewName(QStringLiteral("MasterData"));
        // For the rich template "@Left" becomes TfrxReport/Page1/MasterData1/Memo2@Left.
        for (QString &e : expected) e = e == u'+' ? u'+' + page + u'/' + newBand : memoPath + e;
        document.Edit(change, [&](Element &root) {
            // The item is looked up by its path in the tree that Edit passes in, since that is the
            // tree to be changed.
            Element &e = DesignDocument::ItemIn(root, memo);
            if (change == QLatin1StringView("move"))
                DesignDocument::SetRect(e, RectOf(e).translated(3.5, 7.25));
            else if (change == QLatin1StringView("text"))
                e.SetAttribute(QStringLiteral("Text"), QStringLiteral("新的 [frxDBDataset1.\"KPH000\"]"));
            else
                root.children[memo.page].children.append(band(document.NewName(QStringLiteral("MasterData"))));
        });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.fr3"));
        document.SaveAs(file);
        QVERIFY(!document.IsModified());
        // Read back from disk, so that the check covers what SaveAs stored and not just what the
        // serializer returned.
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QCOMPARE(differences(loaded.root, parse(bytes).root), expected);
        QFETCH(int, linesReplaced);
        QFETCH(int, linesWritten);
        QCOMPARE(changedLines(xml, bytes), std::pair(linesReplaced, linesWritten));
    }

    // A file that cannot be written says why and leaves what was there.
    void failedSaveKeepsTheFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "nowhere/t.fr3";
        QTest::newRow("a folder in the way") << "folder.fr3";
        QTest::newRow("a named pipe") << "pipe.fr3"; // as a device would be, it stays what it is
    }

    void failedSaveKeepsTheFile()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.fr3")));
        // Nobody reads from this pipe, so an ordinary blocking open for writing would hang the
        // test instead of failing. mkfifo is a POSIX call and returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.fr3"))).constData(), 0600), 0);
        const QString original = dir.filePath(QStringLiteral("original.fr3"));
        QFile file(original);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kRichTemplate);
        file.close();
        DesignDocument document(ReadTemplate(original, {QStringLiteral("frxDBDataset1")}));
        // Leaves the document with an unsaved change, so that IsModified has something to report
        // after the failed save.
        document.Edit(QStringLiteral("text"), [&](Element &root) {
            DesignDocument::ItemIn(root, firstMasterMemo(document)).SetAttribute(QStringLiteral("Text"), QStringLiteral("x"));
        });
        try {
            document.SaveAs(dir.filePath(target));
            // QFAIL records the failure and returns from the function; it throws nothing that the
            // handler below could catch.
            QFAIL("saved");
        } catch (const ReportError &e) {
            // The message has to name the target, so that the user can tell which file could not
            // be written.
            QVERIFY2(e.text.contains(target), qPrintable(e.text));
        }
        // A failed save must not count as a save: the change is still pending and the document
        // still belongs to the file it was read from.
        QVERIFY(document.IsModified());
        QCOMPARE(document.FileName(), original);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kRichTemplate);
        // Neither the folder nor the pipe is listed, because QDir::Files leaves out directories
        // and, without QDir::System, named pipes. Hidden is included so that a leftover whose name
        // starts with a dot would be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"original.fr3"}); // no temporary file left
        // isFile is true only for regular files, so this fails if the save has put one in place of
        // the pipe.
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("pipe.fr3"))).isFile());
    }

    void numbersAsWritten_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << "120";
        QTest::newRow("fraction") << 13.22834646 << "13.22834646";
        // The ninth decimal is a 9, so 3.779527559055 rounds up to 3.77952756. Trailing zeros are
        // not written, as the whole number above shows.
        QTest::newRow("rounded to eight places") << 3.779527559055 << "3.77952756";
        QTest::newRow("negative") << -0.5 << "-0.5";
        // Rounded to eight places this is zero, and the minus sign must go with the digits: "0",
        // not "-0".
        QTest::newRow("negative zero") << -0.000000001 << "0";
    }

    void numbersAsWritten()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value), text);
    }
};

// Supplies main() for this test class. The class with Q_OBJECT is defined in a source file and not
// in a header, so the output of moc has to be included after it.
QTEST_MAIN(TestTemplateWriter)
#include "tst_templatewriter.moc"
