/*
 * Turns prepared pages into QPainter calls. One drawing path serves screen, printer and PDF, which
 * differ in the scale and origin handed to it. While pages are drawn, the characters of their
 * glyph runs can be collected in a GlyphLog, and the routes that end in a PDF file pass the
 * finished bytes through WithDrawnText together with that log. The log therefore has to follow the
 * drawing from the first page to the last. File write failures leave here as ReportError.
 */
#include "platform/report/ReportPainter.h"

#include "platform/files/PendingFile.h"
#include "platform/report/Barcode.h"
#include "platform/report/MemoText.h"
#include "platform/report/PdfTextLayer.h"
#include "platform/report/TemplateReader.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

namespace Report {

namespace {

// Draws objects with a painter and a log it only borrows, so both must outlive it; the log may be
// null. Object sizes are in 96ths of an inch, and rectangles, gaps, frame widths and font sizes
// are all multiplied by scale: at 600 dpi the scale is 6.25 and 96 units become 600 pixels.
class PageDrawing {
public:
    PageDrawing(QPainter &painter, double scale, const QPointF &origin, GlyphLog *glyphs)
        : p(painter), scale(scale), origin(origin), glyphs(glyphs) {}

    // Fill, content and frame go in this order so that the frame stays on top. A shape is left out
    // of the rectangular fill because it fills its own outline; otherwise the corners around an
    // ellipse would be coloured too. Line and Shape return early since they use the frame's pen
    // for their own strokes and must not get a box around them.
    void Draw(const PlacedObject &placed)
    {
        const ReportObject &o = placed.object;
        const QRectF r = Device(o.rect);
        if (o.fill.isValid() && o.kind != ObjectKind::Shape) p.fillRect(r, o.fill);
        switch (o.kind) {
        case ObjectKind::Memo: Text(o, r); break;
        case ObjectKind::Line: Line(o, r); return;
        case ObjectKind::Shape: Shape(o, r); return;
        case ObjectKind::CheckBox: if (placed.checked) Mark(o, r); break;
        case ObjectKind::Picture: Picture(o, r); break;
        case ObjectKind::Barcode: Barcode(o, r); break;
        case ObjectKind::Unknown: break;
        }
        Frame(o.frame, r);
    }

private:
    QRectF Device(const QRectF &units) const
    {
        // The origin is already in device pixels, so it is added after scaling: with origin
        // (12,12) and scale 2, an object at (10,20) lands at (32,52).
        return QRectF(origin + units.topLeft() * scale, units.size() * scale);
    }

    QPen Pen(const Report::Frame &f) const
    {
        // Half a pixel is the floor, so thin frames do not fade away at small zooms: width 1 at
        // scale 0.25 is drawn 0.5 wide.
        QPen pen(f.color, std::max(0.5, f.width * scale), f.style);
        // Square caps run past the end points by half the pen width, which closes the corners
        // between sides drawn as separate lines.
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }

    void Frame(const Report::Frame &f, const QRectF &r)
    {
        if (!f.sides) return;
        p.setPen(Pen(f));
        if (f.sides & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
        if (f.sides & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
        if (f.sides & FrameTop) p.drawLine(r.topLeft(), r.topRight());
        if (f.sides & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    }

    void Text(const ReportObject &o, const QRectF &r)
    {
        if (o.text.isEmpty()) return;
        QFont font = o.font;
        // Rounded to whole pixels and kept at 1 or more, because Qt refuses a pixel size of zero:
        // 13 at scale 6.25 gives 81.
        font.setPixelSize(std::max(1, int(o.font.pixelSize() * scale + 0.5)));
        p.save();
        // Intersecting keeps a clip the caller has set. It is applied before the rotation below,
        // so it follows the upright cell.
        p.setClipRect(r.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
        p.setFont(font);
        p.setPen(o.fontColor);
        QRectF inner = r.adjusted(o.gapX * scale, o.gapY * scale, -o.gapX * scale, -o.gapY * scale);
        if (o.rotation == 90 || o.rotation == 270) {
            p.translate(r.center());
            p.rotate(-o.rotation);
            inner = QRectF(-inner.height() / 2, -inner.width() / 2, inner.height(), inner.width());
        }
        Runs(MemoText(o.text, font, o.alignment, o.wordWrap, inner.width(), p.device()), inner);
        p.restore();
    }

    // Every text is drawn as glyph runs whose characters are logged: the PDF's text layer is made of the log.
    void Runs(const MemoText &text, const QRectF &cell)
    {
        for (const TextRun &run : text.Runs(cell.height())) {
            // Glyph positions count from the cell's top left corner. The log entry follows the
            // draw call, so both keep the same order.
            p.drawGlyphRun(cell.topLeft(), run.glyphs);
            if (glyphs) glyphs->append(run.characters);
        }
    }

    void Line(const ReportObject &o, const QRectF &r)
    {
        Report::Frame f = o.frame;
        p.setPen(Pen(f));
        // The line is the rectangle's diagonal: without height it is horizontal, without width
        // vertical. The frame's sides play no part.
        p.drawLine(r.topLeft(), r.bottomRight());
    }

    void Shape(const ReportObject &o, const QRectF &r)
    {
        p.setPen(Pen(o.frame));
        p.setBrush(o.fill.isValid() ? QBrush(o.fill) : Qt::NoBrush);
        const QString &s = o.shape;
        if (s == QLatin1StringView("skEllipse")) p.drawEllipse(r);
        else if (s == QLatin1StringView("skRoundRectangle")) p.drawRoundedRect(r, r.width() / 10, r.height() / 10);
        else if (s == QLatin1StringView("skTriangle"))
            p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        else if (s == QLatin1StringView("skDiamond"))
            p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                     QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        else if (s == QLatin1StringView("skDiagonal1")) p.drawLine(r.bottomLeft(), r.topRight());
        else if (s == QLatin1StringView("skDiagonal2")) p.drawLine(r.topLeft(), r.bottomRight());
        else p.drawRect(r);
        // The painter is not saved here, so the brush must be reset or it would carry over to the
        // objects drawn next.
        p.setBrush(Qt::NoBrush);
    }

    void Mark(const ReportObject &o, const QRectF &r)
    {
        // The mark sits in a centred square of 0.7 times the shorter side: a 40 by 20 box gives a
        // side of 14 and a pen 1.75 wide.
        const double side = std::min(r.width(), r.height()) * 0.7;
        const QRectF m(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        p.setPen(QPen(o.fontColor, std::max(1.0, side / 8)));
        if (o.checkStyle == QLatin1StringView("csCheck")) {
            p.drawPolyline(QPolygonF({QPointF(m.left(), m.center().y()), QPointF(m.left() + side * 0.4, m.bottom()), m.topRight()}));
        } else if (o.checkStyle == QLatin1StringView("csPlus")) {
            p.drawLine(QPointF(m.center().x(), m.top()), QPointF(m.center().x(), m.bottom()));
            p.drawLine(QPointF(m.left(), m.center().y()), QPointF(m.right(), m.center().y()));
        } else {
            p.drawLine(m.topLeft(), m.bottomRight());
            p.drawLine(m.bottomLeft(), m.topRight());
        }
    }

    void Picture(const ReportObject &o, const QRectF &r)
    {
        QImage image = QImage::fromData(o.picture);
        // Some designers put the image class's name before the data, as a length byte and the name.
        if (image.isNull() && !o.picture.isEmpty()) image = QImage::fromData(o.picture.mid(1 + quint8(o.picture.at(0))));
        if (image.isNull()) return;
        // Not stretched: the image at its own size of 96 per inch, clipped to the frame.
        const QSizeF natural = QSizeF(image.size()) * scale;
        // A 200 by 100 image in a 100 by 100 frame at scale 1 becomes 100 by 50 with the aspect
        // ratio kept, 100 by 100 without it, and stays 200 by 100, clipped, when not stretched.
        const QSizeF size = !o.stretched ? natural : natural.scaled(r.size(), o.keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
        const QPointF at = o.center ? r.center() - QPointF(size.width() / 2, size.height() / 2) : r.topLeft();
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawImage(QRectF(at, size), image);
        p.restore();
    }

    void Barcode(const ReportObject &o, const QRectF &r)
    {
        QFont font = o.font;
        font.setPixelSize(std::max(1, int(o.font.pixelSize() * scale + 0.5)));
        p.save();
        QRectF area = r.adjusted(0, 0, -1, 0);
        // Turned a quarter, half or three quarters: the bars run along the frame's height or upside down.
        if (const int turn = (o.rotation % 360 + 360) % 360; turn && turn % 90 == 0) {
            // The turn is normalised first, so -90 counts as 270, and angles between the quarters
            // are ignored. The area is then rebuilt around its centre, with width and height
            // exchanged for a quarter turn.
            p.translate(area.center());
            p.rotate(-turn);
            const QSizeF size = turn == 180 ? area.size() : area.size().transposed();
            area = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
        }
        if (const auto caption = DrawBarcode(p, o.barcode, o.text, area, QFontMetricsF(font).height()); caption && !caption->isEmpty()) {
            p.setFont(font);
            p.setPen(Qt::black);
            // The caption goes through Runs like memo text, so its characters reach the log as
            // well.
            Runs(MemoText(BarcodeCaption(o.barcode, o.text), font, Qt::AlignCenter, false, caption->width(), p.device()), *caption);
        }
        p.restore();
    }

    QPainter &p;
    double scale;
    QPointF origin;
    GlyphLog *glyphs;
};

QPageSize pageSizeOf(const PreparedPage &page)
{
    return QPageSize(page.size / kUnitsPerMm, QPageSize::Millimeter);
}

}

// Objects are painted in list order, later ones over earlier ones. Saving and restoring gives the
// caller its painter back unchanged.
void DrawPage(QPainter &painter, const PreparedPage &page, double scale, const QPointF &origin, GlyphLog *glyphs)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PageDrawing drawing(painter, scale, origin, glyphs);
    for (const PlacedObject &o : page.objects) drawing.Draw(o);
    painter.restore();
}

void ExportPdf(const PreparedReport &report, const QString &fileName)
{
    QByteArray bytes;
    GlyphLog glyphs;
    {
        // The inner scope matters: the PDF is completed when the painter and writer are destroyed,
        // so bytes may be read only after it closes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Corvane"));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page starts with the painter, so its size must be set before; later sizes are
        // set before newPage for the same reason.
        if (!report.pages.isEmpty()) pdf.setPageSize(pageSizeOf(report.pages.first()));
        QPainter painter(&pdf);
        const double scale = pdf.resolution() / 96.0;
        for (int i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                pdf.setPageSize(pageSizeOf(report.pages.at(i)));
                pdf.newPage();
            }
            DrawPage(painter, report.pages.at(i), scale, {}, &glyphs);
        }
    }
    try {
        WriteWholeFile(fileName, WithDrawnText(bytes, glyphs));
    } catch (const FileWriteError &e) {
        throw ReportError(e.text);
    }
}

namespace {

void drawOnPrinter(const PreparedReport &report, QPrinter &printer, GlyphLog *glyphs)
{
    int first = 1, last = int(report.pages.size());
    // Pages count from 1 and the range includes both ends. It is cut to the report: 3 to 99 of ten
    // pages prints 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    printer.setFullPage(true);
    QPainter painter(&printer);
    if (!painter.isActive()) throw ReportError(QStringLiteral("打印机“%1”无法开始打印。").arg(printer.printerName()));
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        // The paper chosen in the page setup: the page is fitted onto it.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF size = report.pages.at(page - 1).size;
        // The smaller ratio fits the whole page undistorted: A4 on A5 paper at 600 dpi gives about
        // 4.40 across and 4.42 down, so 4.40 is used.
        DrawPage(painter, report.pages.at(page - 1), std::min(paper.width() / size.width(), paper.height() / size.height()), {}, glyphs);
    }
}

}

void PrintReport(const PreparedReport &report, QPrinter &printer)
{
    if (report.pages.isEmpty()) return;
    const QString pdfFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (pdfFile.isEmpty()) return drawOnPrinter(report, printer, nullptr);
    // Printed to a file: drafted aside, then written whole with its true text.
    QTemporaryFile draft;
    if (!draft.open()) throw ReportError(QStringLiteral("无法写入文件“%1”：%2").arg(pdfFile, draft.errorString()));
    GlyphLog glyphs;
    // The printer belongs to the caller, so its file name is put back on success and on failure
    // alike.
    printer.setOutputFileName(draft.fileName());
    try {
        drawOnPrinter(report, printer, &glyphs);
    } catch (...) {
        printer.setOutputFileName(pdfFile);
        throw;
    }
    printer.setOutputFileName(pdfFile);
    try {
        // The painter inside drawOnPrinter is gone by now, so the draft is complete. The temporary
        // file removes itself when draft goes out of scope.
        WriteWholeFile(pdfFile, WithDrawnText(draft.readAll(), glyphs));
    } catch (const FileWriteError &e) {
        throw ReportError(e.text);
    }
}

}
