#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QStringList>
#include <QTextLayout>

class QPaintDevice;

namespace Report {

// A run of glyphs in one face and what each glyph stands for, in the order drawn.
struct TextRun {
    QGlyphRun glyphs;
    QStringList characters; // one entry per glyph
};

// A memo's text laid out in its cell: broken into lines at the cell's width when
// it wraps, each line placed by the alignment. A line longer than a cell that
// does not wrap shows its beginning, whatever its alignment. Drawing and measuring
// use this one layout, and the runs say for each glyph the characters it draws.
class MemoText {
public:
    // Measured for the device drawn on (none: the screen).
    MemoText(const QString &text, const QFont &font, Qt::Alignment alignment, bool wordWrap, double width,
             const QPaintDevice *device = nullptr);

    double Height() const { return height; }
    // Where each line lies inside a cell of the height given, and where in the text (without CRs) it starts.
    struct Line {
        double top, bottom;
        int start;
    };
    QList<Line> Lines(double cellHeight) const;
    // The runs with their positions inside a cell of the height given (for the vertical alignment).
    QList<TextRun> Runs(double cellHeight) const;

private:
    double TopIn(double cellHeight) const;

    QTextLayout layout;
    Qt::Alignment alignment;
    double height = 0;
};

}
