/*
 * Breaks a text into lines once, in the constructor, and answers later questions from that stored
 * layout. The constructor also adds up the height of the lines, which TopIn turns into a vertical
 * offset for a given cell. Lines and Runs both add that offset to the layout's own positions, so
 * they agree for the same cell height.
 */
#include "platform/report/MemoText.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace Report {

namespace {

// QTextLayout breaks at a line separator but not at a newline. The swap is one character for one,
// so layout positions count as in the text without CRs.
QString laidOutText(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// Glyphs of one face gathered in the order drawn, before they become a run.
struct PendingRun {
    QGlyphRun piece; // the face and the decorations
    QList<quint32> indexes;
    QList<QPointF> positions;
    QStringList characters;

    bool Continues(const QGlyphRun &next) const { return piece.rawFont() == next.rawFont() && piece.flags() == next.flags(); }
    bool EndsWith(quint32 index, const QPointF &position) const
    {
        return !indexes.isEmpty() && indexes.last() == index && positions.last() == position;
    }
};


}

MemoText::MemoText(const QString &text, const QFont &font, Qt::Alignment alignment, bool wordWrap, double width,
                   const QPaintDevice *device)
    : layout(laidOutText(text), font, device), alignment(alignment)
{
    const QFontMetricsF metrics(font, device);
    Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Centred or right-aligned, text wider than the cell would start left of it and lose its
    // beginning.
    if (!wordWrap && metrics.horizontalAdvance(layout.text()) > width) horizontal = Qt::AlignLeft;
    QTextOption option(horizontal);
    option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double leading = metrics.leading();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Leading goes above each line, the first included: with leading 2 and line height 14, two
        // lines start at 2 and 18 and the height is 32.
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

double MemoText::TopIn(double cellHeight) const
{
    // Text taller than the cell gets a negative offset unless it is set to the top: height 32 in a
    // cell of 20 gives -12 at the bottom and -6 centred.
    return alignment & Qt::AlignBottom ? cellHeight - height : alignment & Qt::AlignVCenter ? (cellHeight - height) / 2 : 0;
}

QList<MemoText::Line> MemoText::Lines(double cellHeight) const
{
    const double top = TopIn(cellHeight);
    QList<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.append({top + line.y(), top + line.y() + line.height(), line.textStart()});
    }
    return lines;
}

// Glyphs are taken character by character, so that each knows what it stands
// for: a glyph shared by several characters (a ligature) is drawn once for all.
QList<TextRun> MemoText::Runs(double cellHeight) const
{
    const double top = TopIn(cellHeight);
    QList<PendingRun> pending;
    const QString &text = layout.text();
    for (int i = 0; i < text.size();) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        for (const QGlyphRun &piece : layout.glyphRuns(i, length)) {
            if (pending.isEmpty() || !pending.last().Continues(piece)) pending.append({piece, {}, {}, {}});
            PendingRun &run = pending.last();
            for (int k = 0; k < piece.glyphIndexes().size(); ++k) {
                const quint32 index = piece.glyphIndexes().at(k);
                const QPointF position = piece.positions().at(k) + QPointF(0, top);
                // The same glyph at the same place again is a ligature's next character: `fi`
                // becomes one glyph with the entry "fi".
                if (run.EndsWith(index, position)) {
                    run.characters.last() += character;
                    continue;
                }
                run.indexes << index;
                run.positions << position;
                run.characters << character;
            }
        }
        i += length;
    }
    QList<TextRun> runs;
    for (PendingRun &p : pending) {
        if (p.indexes.isEmpty()) continue;
        // The copied piece brings its face and decorations; its own glyphs are replaced by those
        // gathered.
        TextRun run{p.piece, p.characters};
        run.glyphs.setGlyphIndexes(p.indexes);
        run.glyphs.setPositions(p.positions);
        runs.append(run);
    }
    return runs;
}

}
