#include "PdfText.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The PDF's text layer holds exactly what is drawn under every Chinese font set
// a hospital's Debian may have, each set made the only fonts of the program by a
// fontconfig configuration of its own.
namespace {

const QString kFonts = QStringLiteral("/usr/share/fonts/");
const QStringList kNoto = {kFonts + "opentype/noto/NotoSansCJK-Regular.ttc", kFonts + "opentype/noto/NotoSansCJK-Bold.ttc",
                           kFonts + "opentype/noto/NotoSerifCJK-Regular.ttc", kFonts + "opentype/noto/NotoSerifCJK-Bold.ttc"};
const QStringList kZenHei = {kFonts + "truetype/wqy/wqy-zenhei.ttc"};
const QStringList kArphic = {kFonts + "truetype/arphic/uming.ttc", kFonts + "truetype/arphic/ukai.ttc"};
const QStringList kLiberation = {kFonts + "truetype/liberation2/LiberationSans-Regular.ttf",
                                 kFonts + "truetype/liberation2/LiberationSerif-Regular.ttf"};

// Characters that share a glyph with a radical in some faces, and digits after letters.
const QString kCommonText = QStringLiteral(
    "食源性疾病 行人黄白月日一二十口土大女子山工己弓心手文方木水火父牛犬玉田目石示立竹米耳肉自至舌色虫血衣见角言谷豆贝赤走足身车辛金长门雨青非面音风飞香马骨高鬼鱼鸟鹿麦麻黍黑鼓鼻齿龙 "
    "标本编号BB202611260001 诊断a05.9 数量5 g Arial 0123456789");

// A bar code's text, which prints under its bars.
const QString kBarcodeText = QStringLiteral("202600001");

// The common text in each font kind of the name table, plain and bold, as a report prints it; a bar code below.
void printCommonText(const QString &pdfFile)
{
    QString memos;
    int top = 0;
    for (const char *font : {"宋体", "黑体", "楷体", "仿宋", "Arial", "Times New Roman"})
        for (const int style : {0, 1}) {
            memos += QStringLiteral("<TfrxMemoView Name=\"M%1\" Left=\"0\" Top=\"%1\" Width=\"700\" Height=\"60\" "
                                    "Font.Name=\"%2\" Font.Height=\"-14\" Font.Style=\"%3\" Text=\"%4\"/>")
                         .arg(top).arg(QString::fromUtf8(font)).arg(style).arg(kCommonText);
            top += 70;
        }
    memos += QStringLiteral("<TfrxBarcodeView Name=\"B\" Left=\"0\" Top=\"%1\" Width=\"190\" Height=\"40\" BarType=\"bcCode128\" "
                            "ShowText=\"True\" Text=\"%2\"/>")
                 .arg(top).arg(kBarcodeText);
    top += 50;
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"3.0\">"
                                          "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
                                          "<TfrxReportTitle Name=\"T\" Left=\"0\" Top=\"0\" Width=\"718\" Height=\"%1\">%2</TfrxReportTitle>"
                                          "</TfrxReportPage></TfrxReport>")
                               .arg(top).arg(memos).toUtf8();
    Report::ExportPdf(Report::Prepare(Report::ParseTemplate(xml, QStringLiteral("common.fr3"), {}), {}), pdfFile);
}

// The texts of a text layer without the spaces and line breaks that layout puts between them.
QString squeezed(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

}

class TestCorvanePdfText : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString database;

    // A fontconfig configuration that knows the fonts given and no others.
    QProcessEnvironment fontEnvironment(const QString &name, const QStringList &files)
    {
        const QString fonts = dir.filePath(name);
        QDir().mkpath(fonts);
        for (const QString &file : files) QFile::link(file, fonts + u'/' + QFileInfo(file).fileName());
        const QString config = fonts + QStringLiteral("/fonts.conf");
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config));
        f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                               "<dir>%1</dir>\n<cachedir>%1/cache</cachedir>\n"
                               "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                    .arg(fonts)
                    .toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        return env;
    }

    // The values of case 101 that its report prints, as the database holds them.
    QStringList printedValues()
    {
        QStringList values;
        const auto add = [&](const QString &sql) {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("values")));
            if (!q.exec(sql)) qFatal("%s", qPrintable(sql));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    if (!q.value(i).toString().isEmpty()) values << q.value(i).toString();
        };
        add(QStringLiteral("select HZXM00, KPH000, SFZH00, BRLXDH, GZDWMC, BRLXDZ, JBBM00, ZDMC00, BS0000, MZH000 "
                           "from VW_YS_SYJBDJPrint_ZDY where DJID00=101"));
        // Of the lists only values that fit their cells: the reading order of wrapped cells side by side is the reader's.
        add(QStringLiteral("select SPMC00, JSRS00 from VW_YS_SYSPMXPrint_ZDY where DJID00=101"));
        add(QStringLiteral("select BBBH00, BBSL00 || ' ' || BBDW00, CYRQ00 from VW_YS_SYBBMXPrint_ZDY where DJID00=101"));
        return values;
    }

private slots:
    void initTestCase()
    {
        if (!PdfToTextInstalled()) QSKIP("pdftotext (poppler-utils) is not installed");
        database = dir.filePath(QStringLiteral("demo.db"));
        TestDatabase data(HostSchema::Content::Demo, database);
        QSqlDatabase values = QSqlDatabase::cloneDatabase(data.db, QStringLiteral("values"));
        QVERIFY(values.open());
    }

    void standardReport_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("Noto CJK") << kNoto;
        QTest::newRow("WenQuanYi Zen Hei") << kZenHei;
        QTest::newRow("AR PL UMing and UKai") << kArphic;
        QTest::newRow("Noto CJK and WenQuanYi Zen Hei") << kNoto + kZenHei;
        QTest::newRow("every set, Liberation too") << kNoto + kZenHei + kArphic + kLiberation;
    }

    void commonText_data() { standardReport_data(); }

    // Each character as drawn, in every kind of face, plain and bold (synthesized where a face has no bold), and a bar code's text.
    void commonText()
    {
        QFETCH(QStringList, files);
        for (const QString &file : files)
            if (!QFile::exists(file)) QSKIP(qPrintable(file + QStringLiteral(" is not installed")));
        const QString out = dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(" common.pdf"));
        QProcessEnvironment env = fontEnvironment(QString::fromUtf8(QTest::currentDataTag()), files);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-common-text"), out});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const std::optional<QString> text = PdfText(out);
        QVERIFY(text);
        QCOMPARE(text->count(QStringLiteral("BB202611260001")), 12);
        QCOMPARE(squeezed(*text), squeezed(kCommonText).repeated(12) + kBarcodeText);
    }

    // Every value of the case as the database holds it; no radical where an ideograph was drawn.
    void standardReport()
    {
        QFETCH(QStringList, files);
        for (const QString &file : files)
            if (!QFile::exists(file)) QSKIP(qPrintable(file + QStringLiteral(" is not installed")));
        const QString out = dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        const ProgramRun p = ProgramRun::WithoutDisplay(QStringLiteral(CORVANE), {QStringLiteral("print-pdf"), QStringLiteral("--db"), database,
                                                        QStringLiteral("101"), out},
                                                        fontEnvironment(QString::fromUtf8(QTest::currentDataTag()), files));
        QVERIFY2(p.exitCode == 0, qPrintable(p.err));
        const std::optional<QString> layer = PdfText(out);
        QVERIFY(layer);
        const QString text = squeezed(*layer);
        for (const QString &value : printedValues()) QVERIFY2(text.contains(squeezed(value)), qPrintable(value));
        for (const QString &title : {QStringLiteral("食源性疾病病例报告卡"), QStringLiteral("可疑暴露食品"), QStringLiteral("生物标本采集")})
            QVERIFY2(text.contains(title), qPrintable(title));
        static const QRegularExpression radical(QStringLiteral("[\\x{2E80}-\\x{2FDF}]"));
        QVERIFY2(!text.contains(radical), qPrintable(text.mid(text.indexOf(radical) - 10, 20)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--print-common-text") {
        QGuiApplication app(argc, argv);
        printCommonText(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestCorvanePdfText test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_corvanepdftext.moc"
