#include "platform/report/BandStretch.h"

#include "platform/report/MemoText.h"

#include <algorithm>

namespace Report {

namespace {

constexpr double kEpsilon = 0.01;
// Measured at a larger size, where the drawing's rounding and hinting at any
// scale weigh less; the margin takes what is left.
constexpr double kMeasureScale = 8;
constexpr double kMargin = 1;

struct Growth {
    double top, bottom, growth, shift = 0;
};

// How far a point of the design moves down: by the growth of every grown memo
// that ends above it, with the shift that memo got itself.
double shiftAt(const QList<Growth> &grown, double y)
{
    double shift = 0;
    for (const Growth &g : grown)
        if (g.bottom <= y + kEpsilon) shift = std::max(shift, g.shift + g.growth);
    return shift;
}

// The memo's text laid out at the measuring size.
MemoText measured(const ReportObject &memo)
{
    QFont font = memo.font;
    font.setPixelSize(int(memo.font.pixelSize() * kMeasureScale));
    const double width = (memo.rect.width() - 2 * memo.gapX) * kMeasureScale;
    return MemoText(memo.text, font, memo.alignment, memo.wordWrap, width);
}

bool measurable(const ReportObject &memo)
{
    return !memo.text.isEmpty() && memo.rotation != 90 && memo.rotation != 270;
}

}

double NeededHeight(const ReportObject &memo)
{
    if (!measurable(memo)) return 0;
    return measured(memo).Height() / kMeasureScale + 2 * memo.gapY + kMargin;
}

QList<TextLine> TextLines(const ReportObject &memo)
{
    if (!measurable(memo)) return {};
    QList<TextLine> lines;
    const double inner = (memo.rect.height() - 2 * memo.gapY) * kMeasureScale;
    for (const MemoText::Line &l : measured(memo).Lines(inner))
        lines.append({memo.gapY + l.top / kMeasureScale, memo.gapY + l.bottom / kMeasureScale, l.start});
    return lines;
}

double StretchBand(QList<PlacedObject> &objects, double height)
{
    QList<Growth> grown;
    for (const PlacedObject &p : objects) {
        const ReportObject &o = p.object;
        if (o.kind != ObjectKind::Memo || o.stretch == StretchMode::DontStretch) continue;
        const double growth = NeededHeight(o) - o.rect.height();
        if (growth > kEpsilon) grown.append({o.rect.top(), o.rect.bottom(), growth});
    }
    if (grown.isEmpty()) return height;
    std::sort(grown.begin(), grown.end(), [](const Growth &a, const Growth &b) { return a.bottom < b.bottom; });
    for (Growth &g : grown) g.shift = shiftAt(grown, g.top);

    double tallest = 0;
    for (PlacedObject &p : objects) {
        QRectF &r = p.object.rect;
        const double top = r.top() + shiftAt(grown, r.top()), bottom = r.bottom() + shiftAt(grown, r.bottom());
        r = QRectF(r.left(), top, r.width(), bottom - top);
        if (p.object.kind == ObjectKind::Memo) tallest = std::max(tallest, r.height());
    }
    for (PlacedObject &p : objects)
        if (p.object.kind == ObjectKind::Memo && p.object.stretch == StretchMode::MaxHeight)
            p.object.rect.setHeight(std::max(p.object.rect.height(), tallest));
    return height + shiftAt(grown, height);
}

}
