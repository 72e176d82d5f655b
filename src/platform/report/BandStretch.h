#pragma once

#include "platform/report/PreparedReport.h"

namespace Report {

// Grows a band's objects (rectangles relative to the band, texts evaluated) to
// their texts and returns the band's new height. A memo that stretches grows to
// its wrapped text; whatever lies below a grown memo moves down by its growth,
// and whatever spans it (a section's frame, the other cells of a table's row)
// grows with it; a memo of the tallest kind then takes the height of the
// tallest memo of the band. A band never shrinks below its design.
double StretchBand(QList<PlacedObject> &objects, double height);

// The height a memo needs to show all of its text, its gaps included.
double NeededHeight(const ReportObject &memo);

// A line of a memo's text as it prints: from the memo's top, and where in the text (without CRs) it starts.
struct TextLine {
    double top, bottom;
    int start;
};
QList<TextLine> TextLines(const ReportObject &memo);

}
