/*
 * Shows one page of the design and turns mouse, keyboard and drops into edits of the document.
 * Positions arrive in widget pixels, are converted to page units, and are matched against the
 * rectangles the document gives. A press picks the kind of drag, moves are applied live from the
 * rectangles noted at the press, and the release commits them as one undo step or selects what the
 * rubber band touches. The document, its selection and the tool settings are held by reference and
 * shared with the rest of the designer, so they must outlive the canvas.
 */
#include "platform/report/DesignCanvas.h"

#include "platform/report/DesignEdits.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateReader.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace Report {

namespace {
constexpr double kRuler = 22;     // pixels of each ruler
constexpr double kPad = 10;       // between the rulers and the paper
constexpr double kCaption = 16;   // units of a band's caption strip
constexpr double kHandle = 6;     // pixels of a selection handle
const QColor kSelection(0, 90, 200);

QString captionOf(const Element &band)
{
    // Drops the first four characters of the tag, the Tfrx that the tags begin with.
    QString caption = band.tag.mid(4) + QStringLiteral(": ") + band.Attribute(u"Name");
    const QString data = band.Attribute(u"DataSetName", band.Attribute(u"DataSet"));
    return data.isEmpty() ? caption : caption + QStringLiteral("  [") + data + u']';
}
}

DesignCanvas::DesignCanvas(DesignDocument &document, int page, DesignTool &tool, QWidget *parent)
    : QWidget(parent), document(document), page(page), tool(tool)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Sizes the widget for the first time. Nothing else in this class calls Refresh, so whoever
    // changes the zoom or the document has to call it for the canvas to follow.
    Refresh();
}

QSizeF DesignCanvas::PaperUnits() const
{
    const ReportPage *p = document.TypedPage(page);
    return p ? p->PaperUnits() : QSizeF();
}

QPointF DesignCanvas::ToWidget(const QPointF &units) const
{
    // The offset of rulers and padding is added after the zoom and doesn't grow with it: at zoom 2
    // the point (10, 5) lands at (20 + 32, 10 + 32) = (52, 42). ToUnits undoes the same steps in
    // reverse, so the two must change together, and the zoom must not be 0.
    return units * tool.zoom + QPointF(kRuler + kPad, kRuler + kPad);
}

QRectF DesignCanvas::ToWidget(const QRectF &units) const
{
    return QRectF(ToWidget(units.topLeft()), units.size() * tool.zoom);
}

QPointF DesignCanvas::ToUnits(const QPointF &widget) const
{
    return (widget - QPointF(kRuler + kPad, kRuler + kPad)) / tool.zoom;
}

void DesignCanvas::Refresh()
{
    // Bands may reach past the paper's foot; the canvas shows all of them.
    const QSizeF paper = PaperUnits();
    double bottom = paper.height();
    for (const ItemPath &b : document.Bands(page)) bottom = std::max(bottom, document.DesignRect(b).bottom());
    const QPointF corner = ToWidget(QPointF(paper.width(), bottom)) + QPointF(kPad, kPad);
    // The cast cuts off the fraction; the extra pixel keeps the edge inside the widget.
    setFixedSize(int(corner.x()) + 1, int(corner.y()) + 1);
    update();
}

QList<ItemPath> DesignCanvas::Objects() const
{
    QList<ItemPath> objects;
    for (const ItemPath &b : document.Bands(page))
        for (int i = 0; i < document.Item(b).children.size(); ++i) objects << ItemPath{page, b.band, i};
    return objects;
}

std::optional<ItemPath> DesignCanvas::ObjectAt(const QPointF &units) const
{
    // Searched from the last object back, so that of overlapping objects the later one in drawing
    // order is hit. Normalizing turns a rectangle of negative width or height the right way round
    // before the test.
    const QList<ItemPath> objects = Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        // Lines have no area: a few pixels either side of them count.
        if (document.DesignRect(*it).normalized().adjusted(-2, -2, 2, 2).contains(units)) return *it;
    return std::nullopt;
}

QRectF DesignCanvas::CaptionRect(const ItemPath &band) const
{
    const QRectF r = document.DesignRect(band);
    return QRectF(r.left(), r.top() - kCaption, r.width(), kCaption);
}

std::optional<ItemPath> DesignCanvas::BandAt(const QPointF &units) const
{
    // Bodies are tried before captions, because a caption strip can reach into the band above. If
    // one band ends at 100 and the next starts at 110, the caption covers 94 to 110, and a press
    // at 97 goes to the upper band.
    const QList<ItemPath> bands = document.Bands(page);
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        if (document.DesignRect(*it).contains(units)) return *it;
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        if (CaptionRect(*it).contains(units)) return *it;
    return std::nullopt;
}

bool DesignCanvas::OnResizeHandle(const QPointF &widget) const
{
    // Measured in widget pixels, so the handle is as easy to catch at any zoom. The selection may
    // hold items of other pages, whose corners don't count here.
    for (const ItemPath &p : document.Selection()) {
        if (p.page != page) continue;
        const QPointF corner = ToWidget(document.DesignRect(p).bottomRight());
        if (std::abs(widget.x() - corner.x()) <= kHandle && std::abs(widget.y() - corner.y()) <= kHandle) return true;
    }
    return false;
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton) return;
    const QPointF units = ToUnits(event->position());
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // With an add tool chosen, a press adds or does nothing; it doesn't select. Outside a band
    // body no signal is sent, so the tool isn't reported as done.
    if (!tool.addTag.isEmpty()) {
        if (const auto place = PlaceAt(units)) {
            DesignEdits::AddObject(document, place->first, tool.addTag, place->second);
            emit ObjectAdded();
        }
        return;
    }
    // Tested before the objects, since the corner of a selected item may lie over another object,
    // and pressing that would replace the selection.
    if (OnResizeHandle(event->position())) return BeginDrag(Drag::Resize, units);
    if (const auto object = ObjectAt(units)) {
        QList<ItemPath> selection = document.Selection();
        if (adding) {
            // Toggles: removeOne returns false when the object wasn't selected, and then it is
            // added.
            if (!selection.removeOne(*object)) selection << *object;
        } else if (!selection.contains(*object)) {
            // Reached only for an object outside the selection. Pressing one that is already
            // selected keeps the whole group, so all of it moves together.
            selection = {*object};
        }
        document.Select(selection);
        // A press with Ctrl or Shift may just have deselected the object, and then there is
        // nothing to drag.
        if (document.Selection().contains(*object)) BeginDrag(Drag::Move, units);
        return;
    }
    const auto band = BandAt(units);
    if (band && CaptionRect(*band).contains(units)) {
        document.Select({*band});
        return BeginDrag(Drag::Move, units);
    }
    // A press on a band's body selects the band yet starts a rubber band, as bands are moved by
    // their captions. Without real movement the release leaves this selection alone.
    if (!adding) document.Select(band ? QList<ItemPath>{*band} : QList<ItemPath>{});
    BeginDrag(Drag::Rubber, units);
}

std::optional<std::pair<ItemPath, QPointF>> DesignCanvas::PlaceAt(const QPointF &units) const
{
    const auto band = BandAt(units);
    // BandAt also answers for captions; those are refused, because a point there would have a
    // negative top inside the band.
    if (!band || !document.DesignRect(*band).contains(units)) return std::nullopt;
    QPointF at = units - document.DesignRect(*band).topLeft();
    // Snapped relative to the band's corner, not to the paper, as an object's Left and Top are
    // counted from there.
    if (tool.snap) at = QPointF(DesignEdits::Snap(at.x()), DesignEdits::Snap(at.y()));
    return std::pair{*band, at};
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(kFieldMime)) event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    const auto place = PlaceAt(ToUnits(event->position()));
    // Leaving without accepting tells the drag source that nothing was dropped.
    if (!place) return;
    const QString expression = QString::fromUtf8(event->mimeData()->data(kFieldMime));
    DesignEdits::AddObject(document, place->first, QStringLiteral("TfrxMemoView"), place->second, {{QStringLiteral("Text"), expression}});
    event->acceptProposedAction();
}

void DesignCanvas::BeginDrag(Drag kind, const QPointF &units)
{
    drag = kind;
    pressUnits = units;
    rubber = QRectF(units, QSizeF());
    // The rectangles at the press stay the base of the whole drag. Each move computes from them
    // afresh, so snapping and rounding don't add up.
    startRects = DesignEdits::RectsOf(document, document.Selection());
    // A rubber band changes only the selection, so it needs no snapshot for undo.
    if (kind == Drag::Move || kind == Drag::Resize) document.BeginLive();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (drag != Drag::None) DragTo(ToUnits(event->position()));
}

void DesignCanvas::DragTo(const QPointF &units)
{
    QPointF delta = units - pressUnits;
    if (drag == Drag::Rubber) {
        rubber = QRectF(pressUnits, units).normalized();
        update();
        return;
    }
    if (startRects.isEmpty()) return;
    // The first item lands on the grid; the others keep their distance from it.
    const QRectF first = startRects.first();
    // The map is ordered by key, so the first entry need not be the item under the mouse. When it
    // is a band, a snapped move has no sideways part.
    const bool band = startRects.firstKey().IsBand();
    if (tool.snap && drag == Drag::Move)
        delta = QPointF(band ? 0 : DesignEdits::Snap(first.left() + delta.x()) - first.left(), DesignEdits::Snap(first.top() + delta.y()) - first.top());
    // The edge is snapped and the delta worked back from it. If the right edge is at 93, the mouse
    // moves by 5 and Snap turns 98 into 100, the delta becomes 7 for all the items.
    if (tool.snap && drag == Drag::Resize)
        delta = QPointF(DesignEdits::Snap(first.right() + delta.x()) - first.right(), DesignEdits::Snap(first.bottom() + delta.y()) - first.bottom());
    const auto rects = drag == Drag::Move ? DesignEdits::Moved(startRects, delta)
                                          : DesignEdits::Resized(startRects, QSizeF(delta.x(), delta.y()));
    // Sets absolute rectangles, so applying it again at the next mouse move replaces the last
    // position and doesn't add to it.
    document.Live([&](Element &root) { DesignEdits::SetRects(root, rects); });
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag is cleared first, so slots run by the commit or the selection below find none in
    // progress.
    const Drag ended = std::exchange(drag, Drag::None);
    // If nothing moved, the trees are equal and the commit adds no undo step, so a plain click
    // stays out of the history.
    if (ended == Drag::Move) document.CommitLive(QStringLiteral("移动"));
    if (ended == Drag::Resize) document.CommitLive(QStringLiteral("改变大小"));
    if (ended == Drag::Rubber) SelectInRubberBand(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    rubber = QRectF();
    update();
}

void DesignCanvas::SelectInRubberBand(bool adding)
{
    // Less than 3 units both ways counts as a click, and the selection made at the press stands. A
    // long flat band still selects.
    if (rubber.width() < 3 && rubber.height() < 3) return;
    QList<ItemPath> selection = adding ? document.Selection() : QList<ItemPath>{};
    // Bands leave the selection here, so objects caught while adding aren't mixed with them. An
    // object caught twice is dropped by Select.
    selection.removeIf([](const ItemPath &p) { return p.IsBand(); });
    // The half unit on either side gives a line, whose rectangle is flat, some area to meet.
    for (const ItemPath &o : Objects())
        if (rubber.intersects(document.DesignRect(o).normalized().adjusted(-0.5, -0.5, 0.5, 0.5))) selection << o;
    document.Select(selection);
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // Arrows step by one unit and ignore the grid, for fine placing; with Shift they change the
    // size.
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    default: return QWidget::keyPressEvent(event);
    }
    if (document.Selection().isEmpty()) return;
    if (event->modifiers() & Qt::ShiftModifier) DesignEdits::ResizeSelection(document, QSizeF(step.x(), step.y()));
    else DesignEdits::MoveSelection(document, step);
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x90, 0x90, 0x90));
    const QRectF paper = ToWidget(QRectF(QPointF(0, 0), PaperUnits()));
    p.fillRect(paper, Qt::white);
    DrawGrid(p);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DashLine));
    p.drawRect(ToWidget(document.PrintableRect(page)));
    // The layers are painted bottom up: bands over the grid, which shows through their partly
    // transparent fill, then objects and selection. The rulers come last and cover whatever
    // reaches under them.
    for (const ItemPath &b : document.Bands(page)) DrawBand(p, b);
    DrawObjects(p);
    DrawSelection(p);
    DrawRulers(p);
}

void DesignCanvas::DrawGrid(QPainter &p) const
{
    const QRectF area = document.PrintableRect(page);
    const QSizeF paper = PaperUnits();
    p.setPen(QPen(QColor(0xEC, 0xEC, 0xF4), 1));
    // A line for each 5 mm, counted from the printable corner as the bands are, but drawn across
    // the whole paper.
    const double step = 5 * kUnitsPerMm;
    for (double x = area.left(); x <= area.right(); x += step) p.drawLine(ToWidget({x, 0}), ToWidget({x, paper.height()}));
    for (double y = area.top(); y <= paper.height(); y += step) p.drawLine(ToWidget({0, y}), ToWidget({paper.width(), y}));
}

void DesignCanvas::DrawBand(QPainter &p, const ItemPath &band) const
{
    const QRectF body = ToWidget(document.DesignRect(band)), caption = ToWidget(CaptionRect(band));
    p.fillRect(body, QColor(0xF6, 0xF9, 0xFF, 0xC0));
    p.setPen(QPen(QColor(0x9C, 0xB4, 0xD8), 1));
    p.drawRect(body);
    p.fillRect(caption, QColor(0xDD, 0xE8, 0xF5));
    p.setPen(QColor(0x30, 0x40, 0x60));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, captionOf(document.Item(band)));
}

void DesignCanvas::DrawObjects(QPainter &p) const
{
    // The engine's own drawing, the texts with their expressions as written.
    // The document's own reading of the page: nothing is parsed again for a repaint.
    const ReportPage *typed = document.TypedPage(page);
    if (!typed) return;
    PreparedPage drawn;
    drawn.size = typed->PaperUnits();
    const QPointF printable = document.PrintableRect(page).topLeft();
    // Filled in the loop and drawn around DrawPage: the dotted outlines of frameless memos go
    // under the content, the dashed ones of unknown objects over it. Without them such objects
    // could be invisible in the design.
    QList<QRectF> unframed, unknown;
    // The objects are copied by value, so moving them and replacing their text leaves the
    // document's typed page untouched.
    for (const Band &band : typed->bands)
        for (ReportObject object : band.objects) {
            object.rect.translate(printable + band.rect.topLeft()); // onto the page, as DesignRect places it
            // A cell bound to one field shows which.
            if (object.kind == ObjectKind::Memo && !object.dataField.isEmpty())
                object.text = DesignEdits::FieldExpression(object.dataSet, object.dataField);
            if (object.kind == ObjectKind::Unknown) unknown << object.rect;
            else if (!object.frame.sides && object.kind == ObjectKind::Memo) unframed << object.rect;
            drawn.objects << PlacedObject{object, false};
        }
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DotLine));
    for (const QRectF &r : unframed) p.drawRect(ToWidget(r));
    DrawPage(p, drawn, tool.zoom, ToWidget(QPointF(0, 0)));
    p.setPen(QPen(QColor(0xC0, 0x40, 0x40), 1, Qt::DashLine));
    for (const QRectF &r : unknown) p.drawRect(ToWidget(r));
}

void DesignCanvas::DrawSelection(QPainter &p) const
{
    p.setBrush(Qt::NoBrush);
    for (const ItemPath &s : document.Selection()) {
        if (s.page != page) continue;
        const QRectF r = ToWidget(document.DesignRect(s));
        p.setPen(QPen(kSelection, 1, Qt::DashLine));
        p.drawRect(r);
        // All four corners get a mark, but OnResizeHandle answers only to the bottom right one.
        for (const QPointF &corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            p.fillRect(QRectF(corner - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)), kSelection);
    }
    if (!rubber.isNull()) {
        p.setPen(QPen(kSelection, 1, Qt::DotLine));
        p.drawRect(ToWidget(rubber));
    }
}

void DesignCanvas::DrawRulers(QPainter &p) const
{
    p.fillRect(QRectF(0, 0, width(), kRuler), QColor(0xF0, 0xF0, 0xF0));
    p.fillRect(QRectF(0, 0, kRuler, height()), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x50, 0x50, 0x50));
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    const QPointF origin = ToWidget(QPointF(0, 0));
    const double mmPixels = kUnitsPerMm * tool.zoom;
    for (int mm = 0; origin.x() + mm * mmPixels < width(); ++mm) {
        // Ticks are 10 pixels long at a centimetre, 6 at 5 mm and 3 elsewhere. The labels count
        // centimetres from the paper's edge, so mm 30 reads 3; zero has none.
        const double x = origin.x() + mm * mmPixels, tick = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        p.drawLine(QPointF(x, kRuler - tick), QPointF(x, kRuler));
        if (mm % 10 == 0 && mm > 0) p.drawText(QPointF(x + 2, 10), QString::number(mm / 10));
    }
    for (int mm = 0; origin.y() + mm * mmPixels < height(); ++mm) {
        const double y = origin.y() + mm * mmPixels, tick = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        p.drawLine(QPointF(kRuler - tick, y), QPointF(kRuler, y));
        if (mm % 10 == 0 && mm > 0) p.drawText(QPointF(2, y + 10), QString::number(mm / 10));
    }
    // Painted last to clear the square where both rulers meet.
    p.fillRect(QRectF(0, 0, kRuler, kRuler), QColor(0xE0, 0xE0, 0xE0));
}

}
