#include "platform/report/DesignDocument.h"
#include "TemplateDiff.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

ReportTemplate parse(const QByteArray &xml)
{
    return ParseTemplate(xml, QStringLiteral("test.fr3"), {QStringLiteral("frxDBDataset1"), QStringLiteral("frxDBDataset2"),
                                                            QStringLiteral("frxDBDataset3")});
}

QByteArray standardTemplate()
{
    QFile file(QStringLiteral(STANDARD_TEMPLATE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first memo of the first master band of the first report page.
ItemPath firstMasterMemo(const DesignDocument &d)
{
    for (const int page : d.Pages())
        for (const ItemPath &band : d.Bands(page))
            if (d.Item(band).tag == QLatin1StringView("TfrxMasterData"))
                for (int i = 0; i < d.Item(band).children.size(); ++i)
                    if (d.Item(band).children.at(i).tag == QLatin1StringView("TfrxMemoView")) return {page, band.band, i};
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

    // Loaded and written without a change: the same elements, attributes and
    // values in the same order; written again, the same bytes.
    void unchangedRoundTrip()
    {
        QFETCH(QByteArray, xml);
        QVERIFY(!xml.isEmpty());
        const ReportTemplate loaded = parse(xml);
        const QByteArray written = SerializeTemplate(loaded.root);
        const ReportTemplate again = parse(written);
        QCOMPARE(differences(loaded.root, again.root), QStringList());
        QCOMPARE(SerializeTemplate(again.root), written);
        // What the engine makes of it is the same too.
        QCOMPARE(again.pages.size(), loaded.pages.size());
        QCOMPARE(again.script, loaded.script);
    }

    // The values that escaping could spoil come back exactly.
    void escapedValuesSurvive()
    {
        const Element root = parse(SerializeTemplate(parse(kRichTemplate).root)).root;
        const Element &memo = named(root, u"Memo1");
        QCOMPARE(memo.Attribute(u"Text"), QStringLiteral("病例 \"报告\" & 表\r\n第二行 <b>"));
        QCOMPARE(memo.Attribute(u"Font.Style"), QStringLiteral("[fsBold,fsUnderline]"));
        QCOMPARE(named(root, u"Memo3").children.at(0).text, QStringLiteral("旧式的文本"));
        QCOMPARE(root.children.at(1).children.at(0).Attribute(u"Name"), QStringLiteral(" 分类"));
        QCOMPARE(root.Attribute(u"PreviewOptions.Zoom"), QStringLiteral("1,5"));
        QVERIFY(parse(kRichTemplate).ScriptHasStatements());
    }

    // A change touches exactly the attributes changed, or adds exactly the element added.
    void changesTouchOnlyWhatChanged_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[name, xml] : {std::pair{"standard", standardTemplate()}, std::pair{"hospital's", kRichTemplate}}) {
            QTest::addRow("%s: move", name) << xml << "move" << QStringList{"@Left", "@Top"};
            QTest::addRow("%s: text", name) << xml << "text" << QStringList{"@Text"};
            QTest::addRow("%s: band", name) << xml << "band" << QStringList{"+"};
        }
    }

    void changesTouchOnlyWhatChanged()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        const ReportTemplate loaded = parse(xml);
        DesignDocument document(loaded);
        const ItemPath memo = firstMasterMemo(document);
        QVERIFY(document.IsValid(memo));
        // Where the changes are: the memo's attributes, or a band after the last child of its page.
        const QString page = QStringLiteral("TfrxReport/") + document.Root().children.at(memo.page).Attribute(u"Name");
        const QString memoPath = page + u'/' + document.Item(memo.Band()).Attribute(u"Name") + u'/' + document.Item(memo).Attribute(u"Name");
        const QString newBand = document.NewName(QStringLiteral("MasterData"));
        for (QString &e : expected) e = e == u'+' ? u'+' + page + u'/' + newBand : memoPath + e;
        document.Edit(change, [&](Element &root) {
            Element &e = DesignDocument::ItemIn(root, memo);
            if (change == QLatin1StringView("move"))
                DesignDocument::SetRect(e, RectOf(e).translated(3.5, 7.25));
            else if (change == QLatin1StringView("text"))
                e.SetAttribute(QStringLiteral("Text"), QStringLiteral("新的 [frxDBDataset1.\"KPH000\"]"));
            else
                root.children[memo.page].children.append(
                    Element{QStringLiteral("TfrxMasterData"), {{QStringLiteral("Name"), document.NewName(QStringLiteral("MasterData"))}}, {}, {}, 0});
        });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.fr3"));
        document.SaveAs(file);
        QVERIFY(!document.IsModified());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(differences(loaded.root, parse(saved.readAll()).root), expected);
    }

    // A file that cannot be written says why and leaves what was there.
    void failedSaveKeepsTheFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "nowhere/t.fr3";
        QTest::newRow("a folder in the way") << "folder.fr3";
    }

    void failedSaveKeepsTheFile()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.fr3")));
        const QString original = dir.filePath(QStringLiteral("original.fr3"));
        QFile file(original);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kRichTemplate);
        file.close();
        DesignDocument document(ReadTemplate(original, {QStringLiteral("frxDBDataset1")}));
        document.Edit(QStringLiteral("text"), [&](Element &root) {
            DesignDocument::ItemIn(root, firstMasterMemo(document)).SetAttribute(QStringLiteral("Text"), QStringLiteral("x"));
        });
        try {
            document.SaveAs(dir.filePath(target));
            QFAIL("saved");
        } catch (const ReportError &e) {
            QVERIFY2(e.text.contains(target), qPrintable(e.text));
        }
        QVERIFY(document.IsModified());
        QCOMPARE(document.FileName(), original);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kRichTemplate);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"original.fr3"}); // no temporary file left
    }

    void numbersAsWritten_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << "120";
        QTest::newRow("fraction") << 13.22834646 << "13.22834646";
        QTest::newRow("rounded to eight places") << 3.779527559055 << "3.77952756";
        QTest::newRow("negative") << -0.5 << "-0.5";
        QTest::newRow("negative zero") << -0.000000001 << "0";
    }

    void numbersAsWritten()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value), text);
    }
};

QTEST_MAIN(TestTemplateWriter)
#include "tst_templatewriter.moc"
