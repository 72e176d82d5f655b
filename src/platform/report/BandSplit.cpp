#include "platform/report/BandSplit.h"

#include "platform/report/BandStretch.h"

#include <algorithm>

namespace Report {

namespace {

constexpr double kEpsilon = 0.01;

bool crosses(const QRectF &r, double at)
{
    return r.top() < at - kEpsilon && r.bottom() > at + kEpsilon;
}

// Drawn lines and shapes, and frames without a text, print as two pieces.
bool cuttable(const ReportObject &o)
{
    return o.kind == ObjectKind::Line || o.kind == ObjectKind::Shape || (o.kind == ObjectKind::Memo && o.text.isEmpty());
}

class Splitter {
public:
    explicit Splitter(const QList<PlacedObject> &objects) : objects(objects)
    {
        for (const PlacedObject &p : objects) {
            lines.append(p.object.kind == ObjectKind::Memo ? TextLines(p.object) : QList<TextLine>());
            // A face with a negative leading overlaps its lines a little: the next line begins the break.
            QList<TextLine> &memo = lines.last();
            for (qsizetype i = 0; i + 1 < memo.size(); ++i) memo[i].bottom = std::min(memo[i].bottom, memo[i + 1].top);
        }
    }

    BandParts Split(double height, double room, double page) const
    {
        BandParts parts = At(Cut(height, room, page));
        // The band's room below its last object goes on only with something in the part below.
        parts.rest = parts.below.isEmpty() ? 0 : height - parts.cut;
        for (const PlacedObject &p : parts.below) parts.rest = std::max(parts.rest, p.object.rect.bottom());
        return parts;
    }

private:
    // Between objects, unless what begins there is taller than a page all the same: then through the lines
    // of its texts, filling the room.
    double Cut(double height, double room, double page) const
    {
        const QList<double> cuts = Candidates(room);
        const auto between = std::find_if(cuts.begin(), cuts.end(), [this](double at) { return Allows(at, false); });
        if (between != cuts.end() && NextCutBetween(*between, height) - *between <= page + kEpsilon) return *between;
        for (const double at : cuts)
            if (Allows(at, true)) return at;
        return between != cuts.end() ? *between : room;
    }

    // Where the part that begins at a cut between objects ends: the next such cut, or the band's end.
    double NextCutBetween(double after, double height) const
    {
        double next = height;
        for (const PlacedObject &p : objects)
            for (const double at : {p.object.rect.top(), p.object.rect.bottom()})
                if (at > after + kEpsilon && at < next && Allows(at, false)) next = at;
        return next;
    }

    // The edges of the objects and of their text lines that lie in the room, the lowest on the page first.
    QList<double> Candidates(double room) const
    {
        QList<double> cuts;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QRectF &r = objects.at(i).object.rect;
            cuts << r.top() << r.bottom();
            for (const TextLine &l : lines.at(i)) cuts << r.top() + l.top << r.top() + l.bottom;
        }
        cuts.removeIf([room](double at) { return at <= kEpsilon || at > room + kEpsilon; });
        std::sort(cuts.begin(), cuts.end(), std::greater<>());
        return cuts;
    }

    bool Allows(double at, bool throughText) const
    {
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const ReportObject &o = objects.at(i).object;
            if (crosses(o.rect, at) && !cuttable(o) && !(throughText && o.kind == ObjectKind::Memo && BetweenLines(i, at))) return false;
        }
        return true;
    }

    // Above, below or between the lines of the memo's text.
    bool BetweenLines(qsizetype memo, double at) const
    {
        const double top = objects.at(memo).object.rect.top();
        for (const TextLine &l : lines.at(memo))
            if (top + l.top < at - kEpsilon && top + l.bottom > at + kEpsilon) return false;
        return true;
    }

    // The lines that end above the cut print above; the rest below, from the top of the part below.
    int FirstBelow(qsizetype memo, double at) const
    {
        const double top = objects.at(memo).object.rect.top();
        for (const TextLine &l : lines.at(memo))
            if (top + l.bottom > at + kEpsilon) return l.start;
        return -1;
    }

    BandParts At(double at) const
    {
        BandParts parts;
        parts.cut = at;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const PlacedObject &p = objects.at(i);
            const QRectF r = p.object.rect;
            if (r.bottom() <= at + kEpsilon) {
                parts.above << p;
            } else if (r.top() >= at - kEpsilon) {
                parts.below << p;
                parts.below.last().object.rect.translate(0, -at);
            } else if (cuttable(p.object) || p.object.kind == ObjectKind::Memo) {
                auto [upper, lower] = Pieces(i, at);
                parts.above << upper;
                parts.below << lower;
            } else if (r.top() <= kEpsilon) {
                parts.above << p; // taller than the room from its top: it can go nowhere better, clipped by the page
            } else {
                parts.below << p; // whole, at the top of the part below
                parts.below.last().object.rect.moveTop(0);
            }
        }
        return parts;
    }

    std::pair<PlacedObject, PlacedObject> Pieces(qsizetype i, double at) const
    {
        PlacedObject upper = objects.at(i), lower = upper;
        const QRectF r = upper.object.rect;
        // A line goes on as drawn, from its top left corner to its bottom right one.
        const double part = upper.object.kind == ObjectKind::Line ? r.width() * (at - r.top()) / r.height() : r.width();
        upper.object.rect = QRectF(r.left(), r.top(), part, at - r.top());
        lower.object.rect = upper.object.kind == ObjectKind::Line ? QRectF(r.left() + part, 0, r.width() - part, r.bottom() - at)
                                                                  : QRectF(r.left(), 0, r.width(), r.bottom() - at);
        const int start = FirstBelow(i, at);
        if (upper.object.kind != ObjectKind::Memo || start < 0) {
            lower.object.text.clear();
            return {upper, lower};
        }
        const QString text = QString(upper.object.text).remove(u'\r');
        upper.object.text = text.left(start);
        if (upper.object.text.endsWith(u'\n')) upper.object.text.chop(1);
        lower.object.text = text.mid(start);
        if (!upper.object.text.isEmpty()) {
            // A text in two goes on from the top of each part, the lines below the cut where they were.
            for (ReportObject *o : {&upper.object, &lower.object})
                o->alignment = (o->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            lower.object.gapY = 0;
        }
        // Cut through a line (no better place in the room), the line goes below whole.
        lower.object.rect.setHeight(std::max(lower.object.rect.height(), NeededHeight(lower.object)));
        return {upper, lower};
    }

    const QList<PlacedObject> &objects;
    QList<QList<TextLine>> lines;
};

}

BandParts SplitBand(const QList<PlacedObject> &objects, double height, double room, double page)
{
    return Splitter(objects).Split(height, room, page);
}

}
