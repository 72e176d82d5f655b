/*
 * Checks pictures and bar codes by drawing a prepared page into an image and looking at the
 * result. Pictures and empty frames are judged by the colour of chosen pixels, bar codes by
 * running the external zbarimg on the image, and the text under a code by exporting a PDF and
 * extracting its text. Tests that need an external tool skip when it is absent. The coordinates
 * follow from the object's place, the page margin and the drawing scale, so a change to one of
 * these moves the sampled points and crops too.
 */
#include "PdfText.h"
#include "TemplateFixture.h"
#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Report;
using namespace TemplateFixture;
using TemplateFixture::Prepare;

namespace {

// Draws the first page at scale pixels to the unit. The image starts out uninitialised, so it is
// filled with white before painting; the colour checks and the decoder both rely on that
// background.
QImage drawn(const PreparedReport &r, double scale)
{
    QImage page((r.pages.at(0).size * scale).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawPage(painter, r.pages.at(0), scale);
    return page;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// What zbarimg reads from the image, sorted.
QStringList readBack(const QString &zbarimg, const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.png"));
    // A failed save returns a text that matches no expected code, so the comparison fails and
    // shows why.
    if (!image.save(file)) return {QStringLiteral("not saved")};
    QProcess p;
    // With --raw zbarimg prints the bare content without the name of the code type, one code to a
    // line, and -q drops its summary.
    p.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    p.waitForFinished();
    QStringList read = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The decoder's order need not be the order on the page, so the expected lists have to be
    // sorted as well.
    read.sort();
    return read;
}

// The attributes are filled in last, so a percent sign followed by a digit inside them is not
// taken for a place marker. They go in unescaped and must already be valid XML.
QString objectAt(const QString &tag, const QString &name, double left, double top, double width, double height, const QString &attributes)
{
    return QStringLiteral("<%1 Name=\"%2\" Left=\"%3\" Top=\"%4\" Width=\"%5\" Height=\"%6\" %7/>")
        .arg(tag, name).arg(left).arg(top).arg(width).arg(height).arg(attributes);
}

}

// Pictures from a field and bar codes, checked on the drawn page and read back with a decoder.
class TestPictures : public QObject {
    Q_OBJECT

    Rows rows;

private slots:
    // A picture stored in a field (a BLOB), fitted to its frame as asked.
    void pictureFromField_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("white");
        // The 20 by 10 image grows to 40 by 20 at the top of the 40 by 40 frame: y = 15 is red and
        // y = 30 is already below it.
        QTest::newRow("keeps its aspect ratio") << "" << QPoint(30, 15) << QPoint(30, 30);
        // The picture now fills the whole frame, so the white point has to lie outside, at x = 45.
        QTest::newRow("stretched to the frame") << "KeepAspectRatio=\"False\"" << QPoint(30, 30) << QPoint(45, 30);
        // The 20 units left over are split evenly and the picture covers y from 10 to 30, leaving
        // y = 5 white.
        QTest::newRow("centred") << "Center=\"True\"" << QPoint(30, 25) << QPoint(30, 5);
        // Unscaled, the picture ends at x = 20, between the two points.
        QTest::newRow("at its own size") << "Stretched=\"False\"" << QPoint(15, 5) << QPoint(30, 5);
    }

    void pictureFromField()
    {
        QFETCH(QString, attributes);
        QFETCH(QPoint, red);
        QFETCH(QPoint, white);
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        const auto *ds = rows.Make({"PHOTO"}, {{png(image)}});
        const QString picture = objectAt("TfrxPictureView", "P", 0, 0, 40, 40, "DataSetName=\"ds\" DataField=\"PHOTO\" " + attributes);
        QByteArray xml = Xml(BandXml("TfrxMasterData", "M", 0, 40, picture, "DataSetName=\"ds\""));
        // Without margins, and at scale 1, frame units are page pixels, so the points of the data
        // rows can be used directly. The replacement depends on how the fixture spells these
        // attributes.
        xml.replace("LeftMargin=\"10\"", "LeftMargin=\"0\"").replace("TopMargin=\"10\"", "TopMargin=\"0\"");
        const PreparedReport r = Prepare(xml, {{"ds", ds}});
        const QImage page = drawn(r, 1);
        QCOMPARE(page.pixelColor(red), QColor(Qt::red));
        QCOMPARE(page.pixelColor(white), QColor(Qt::white));
    }

    // Code 128, Code 39 (with and without its check character) and QR, from a field, an expression or the text, read back by zbarimg.
    void barcodesReadBack()
    {
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty()) QSKIP("zbarimg (zbar-tools) is not installed");
        const auto *ds = rows.Make({"KPH000"}, {{QStringLiteral("BB202611260001")}});
        // B2 switches the check character off and B3 leaves it at the default, which adds one. For
        // KPH2026 the Code 39 values are 20 + 25 + 17 + 2 + 0 + 2 + 6 = 72, and 72 mod 43 is 29,
        // the letter T. The decoder returns it as part of the content, hence KPH2026T.
        const QString codes =
            objectAt("TfrxBarcodeView", "B1", 20, 20, 300, 60, "BarType=\"bcCode128\" DataSetName=\"ds\" DataField=\"KPH000\"")
            + objectAt("TfrxBarcodeView", "B2", 20, 120, 300, 60, "BarType=\"bcCode39\" CalcCheckSum=\"False\" Expression=\"'KPH' + '2026'\"")
            + objectAt("TfrxBarcodeView", "B3", 20, 220, 300, 60, "BarType=\"bcCode39\" Text=\"KPH2026\"")
            + objectAt("TfrxBarcode2DView", "Q", 400, 20, 150, 150, "BarType=\"bcCodeQR\" Text=\"食源性疾病 [&#60;ds.&#34;KPH000&#34;&#62;]\"")
            + objectAt("TfrxBarcodeView", "B4", 20, 320, 300, 60, "BarType=\"bcCode128\" Text=\"2026112600\"");
        const PreparedReport r = Prepare(Xml(BandXml("TfrxMasterData", "M", 0, 400, codes, "DataSetName=\"ds\"")), {{"ds", ds}});
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
        QCOMPARE(readBack(zbarimg, drawn(r, 3)), (QStringList{"2026112600", "BB202611260001", "KPH2026", "KPH2026T", "食源性疾病 BB202611260001"}));
    }

    // The other linear codes as the format names them, each read back by zbarimg: the check digits computed
    // where the text leaves them out, a leading 0 where Interleaved 2 of 5 has an odd count of digits.
    void barcodeTypesReadBack_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("read");
        // Digits are weighted 1 and 3 in turn: the sum is 89, and 1 brings it to a multiple of
        // ten.
        QTest::newRow("EAN-13, check digit computed") << "BarType=\"bcCodeEAN13\" Text=\"400638133393\"" << "4006381333931";
        QTest::newRow("EAN-13 with its check digit") << "BarType=\"bcCodeEAN13\" Text=\"6901234567892\"" << "6901234567892";
        QTest::newRow("EAN-8") << "BarType=\"bcCodeEAN8\" Text=\"9638507\"" << "96385074";
        // zbarimg reports UPC-A as EAN-13 with a 0 in front. The computed check digit is the final
        // 2.
        QTest::newRow("UPC-A") << "BarType=\"bcCodeUPC_A\" Text=\"03600029145\"" << "0036000291452";
        QTest::newRow("Interleaved 2 of 5") << "BarType=\"bcCode_2_5_interleaved\" CalcCheckSum=\"False\" Text=\"20261126\"" << "20261126";
        // Seven digits and the check digit make the even count this code needs, so no leading 0 is
        // added. Weighted by 3 and 1 from the right the sum is 28, which gives 2.
        QTest::newRow("Interleaved 2 of 5, check digit") << "BarType=\"bcCode_2_5_interleaved\" Text=\"2026112\"" << "20261122";
        QTest::newRow("Interleaved 2 of 5, odd count") << "BarType=\"bcCode_2_5_interleaved\" CalcCheckSum=\"False\" Text=\"1234567\"" << "01234567";
        QTest::newRow("Code 93") << "BarType=\"bcCode93\" Text=\"KPH-2026 A/1\"" << "KPH-2026 A/1";
        // The extended code is written in plain Code 39 characters: k becomes +K and the
        // exclamation mark /A. The decoder returns these pairs as they are.
        QTest::newRow("Code 39 Extended, small letters and signs as pairs")
            << "BarType=\"bcCode39Extended\" CalcCheckSum=\"False\" Text=\"kph-2026a!\"" << "+K+P+H-2026+A/A";
        QTest::newRow("Code 93 Extended") << "BarType=\"bcCode93Extended\" Text=\"kph-2026a!\"" << "kph-2026a!";
        QTest::newRow("Codabar, start and stop added") << "BarType=\"bcCodeCodabar\" Text=\"2026-11.26\"" << "A2026-11.26B";
        QTest::newRow("Codabar with its own") << "BarType=\"bcCodeCodabar\" Text=\"C31117013206375D\"" << "C31117013206375D";
    }

    void barcodeTypesReadBack()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, read);
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty()) QSKIP("zbarimg (zbar-tools) is not installed");
        // At 3 pixels to the unit, and with a margin of about 38 units, the code lies between x =
        // 234 and 1134 and y = 174 and 354, inside the 1400 by 400 crop taken below.
        const PreparedReport r = Prepare(Xml(BandXml("TfrxReportTitle", "T", 0, 100, objectAt("TfrxBarcodeView", "B", 40, 20, 300, 60, attributes))));
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
        // The code with room around it, not the whole page.
        QCOMPARE(readBack(zbarimg, drawn(r, 3).copy(0, 0, 1400, 400)), QStringList{read});
    }

    // Rotation turns the code within its frame: the bars run along the frame's height at 90 and 270.
    void rotatedBarcodeReadBack_data()
    {
        QTest::addColumn<int>("rotation");
        for (const int rotation : {0, 90, 180, 270}) QTest::addRow("%d", rotation) << rotation;
    }

    void rotatedBarcodeReadBack()
    {
        QFETCH(int, rotation);
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty()) QSKIP("zbarimg (zbar-tools) is not installed");
        // At 90 and 270 the remainder is 90, and the frame is made tall instead of wide. The
        // band's 340 units hold the 20 above the code and its 300.
        const QSizeF size = rotation % 180 ? QSizeF(60, 300) : QSizeF(300, 60);
        const QString code = objectAt("TfrxBarcodeView", "B", 40, 20, size.width(), size.height(),
                                      QStringLiteral("BarType=\"bcCode128\" Rotation=\"%1\" Text=\"KPH202600001\"").arg(rotation));
        const PreparedReport r = Prepare(Xml(BandXml("TfrxReportTitle", "T", 0, 340, code)));
        const QImage page = drawn(r, 3);
        QCOMPARE(readBack(zbarimg, page.copy(0, 0, 1400, 1200)), QStringList{"KPH202600001"});
        // The frame holds the code: nothing drawn beside it, across the way it does not run.
        const QRect frame = QRectF((QPointF(40, 20) + QPointF(38, 38)) * 3, size * 3).toRect(); // page margins of 10 mm
        // Starting 10 pixels out absorbs the rounding of the margin to 38 units. A code drawn
        // without regard to the rotation would cross the narrow side of the frame and be hit by
        // these points.
        for (int x = frame.right() + 10; x < frame.right() + 200; x += 5) QCOMPARE(page.pixelColor(x, frame.center().y()), QColor(Qt::white));
        for (int y = frame.bottom() + 10; y < frame.bottom() + 200; y += 5) QCOMPARE(page.pixelColor(frame.center().x(), y), QColor(Qt::white));
    }

    // A linear code prints its text under the bars, in the PDF's text too; EAN's with the check digit it carries.
    void barcodeTextInPdf_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        // No BarType is given, so this row also covers the default kind.
        QTest::newRow("Code 128") << "Text=\"KPH202600001\"" << "KPH202600001";
        QTest::newRow("EAN-13") << "BarType=\"bcCodeEAN13\" Text=\"400638133393\"" << "4006381333931";
    }

    void barcodeTextInPdf()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        if (!PdfToTextInstalled()) QSKIP("pdftotext (poppler-utils) is not installed");
        const PreparedReport r = Prepare(Xml(BandXml("TfrxReportTitle", "T", 0, 80, objectAt("TfrxBarcodeView", "B", 0, 0, 300, 60, attributes))));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("code.pdf"));
        ExportPdf(r, file);
        const std::optional<QString> read = PdfText(file);
        QVERIFY(read);
        // pdftotext ends its output with white space, so the text is trimmed before it is
        // compared.
        QCOMPARE(read->trimmed(), text);
    }

    // What a code cannot carry, and a kind not drawn, are said once and leave the frame empty.
    void barcodeThatCannotBeDrawn_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::newRow("Chinese in Code 39") << "BarType=\"bcCode39\" Text=\"病例\"";
        QTest::newRow("a kind not drawn") << "BarType=\"bcCodePDF417\" Text=\"1\"";
        QTest::newRow("Chinese in Code 93 Extended") << "BarType=\"bcCode93Extended\" Text=\"病例\"";
        QTest::newRow("EAN-13 of eleven digits") << "BarType=\"bcCodeEAN13\" Text=\"40063813339\"";
        // The right check digit for these twelve digits is 1. A wrong one is refused, not silently
        // replaced.
        QTest::newRow("EAN-13 with a wrong check digit") << "BarType=\"bcCodeEAN13\" Text=\"4006381333932\"";
        QTest::newRow("a letter in Interleaved 2 of 5") << "BarType=\"bcCode_2_5_interleaved\" Text=\"12A4\"";
        // A to D are start and stop marks in Codabar, so the B between the digits cannot be
        // carried as data.
        QTest::newRow("a start letter inside Codabar") << "BarType=\"bcCodeCodabar\" Text=\"A12B34B\"";
    }

    void barcodeThatCannotBeDrawn()
    {
        QFETCH(QString, attributes);
        const PreparedReport r = Prepare(Xml(BandXml("TfrxReportTitle", "T", 0, 80, objectAt("TfrxBarcodeView", "B", 0, 0, 300, 60, attributes))));
        QCOMPARE(r.notices.size(), 1);
        QVERIFY(r.notices.first().contains(QStringLiteral("“B”")));
        const QImage page = drawn(r, 1);
        // With the margin the frame covers about y = 38 to 98, so y = 50 runs through the place
        // where bars would stand. The points across its width have to stay white.
        for (int x = 40; x < 300; x += 7) QCOMPARE(page.pixelColor(x, 50), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
