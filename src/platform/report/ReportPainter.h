#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/PdfTextLayer.h"

class QPainter;
class QPrinter;

namespace Report {

// Draws one prepared page with its top left corner at origin; scale is
// device pixels per unit (of 96 per inch). Preview, printer and PDF all draw through this;
// the glyphs drawn are logged when a log is given.
void DrawPage(QPainter &painter, const PreparedPage &page, double scale, const QPointF &origin = {}, GlyphLog *glyphs = nullptr);

// Writes every page to a PDF file, text embedded; the file appears only when
// all of it is written. Throws ReportError when it cannot be written.
void ExportPdf(const PreparedReport &report, const QString &fileName);

// Prints the pages on the printer (its page range when one is chosen).
void PrintReport(const PreparedReport &report, QPrinter &printer);

}
