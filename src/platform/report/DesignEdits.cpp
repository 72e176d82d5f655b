/*
 * Turns the designer's actions into changes of the template tree. The functions that change
 * something first work out the result from the document as it stands, then hand
 * DesignDocument::Edit a function that writes it, so a whole action undoes as one step. Moving,
 * resizing and aligning pass through maps from item path to rectangle, which keeps the arithmetic
 * apart from the writing. Item paths are child indexes and hold only until children are added or
 * removed, so adding, pasting and deleting must time their paths and selection around the edit.
 */
#include "platform/report/DesignEdits.h"

#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <algorithm>
#include <cmath>

namespace Report::DesignEdits {

namespace {

// Elements hold their positions in units, not millimetres, so the grid step is converted once
// here.
const double kGrid = kGridMm * kUnitsPerMm;

// Cuts the prefix and suffix of a tag so that names stay short: "TfrxMemoView" gives "Memo". A tag
// with neither is used whole.
QString stemOf(const QString &tag)
{
    QString stem = tag;
    if (stem.startsWith(QLatin1StringView("Tfrx"))) stem = stem.mid(4);
    if (stem.endsWith(QLatin1StringView("View"))) stem.chop(4);
    return stem;
}

// Keeps the order of the selection, which matters to Align: its anchor is the first object here.
QList<ItemPath> selectedObjects(const DesignDocument &d)
{
    QList<ItemPath> objects;
    for (const ItemPath &p : d.Selection())
        if (!p.IsBand()) objects << p;
    return objects;
}

// What a new object of a kind starts with.
QList<std::pair<QString, QString>> defaultsOf(const QString &tag)
{
    const QString font = QStringLiteral("Font.");
    if (tag == QLatin1StringView("TfrxMemoView"))
        return {{QStringLiteral("Width"), FormatNumber(25 * kUnitsPerMm)}, {QStringLiteral("Height"), FormatNumber(5 * kUnitsPerMm)},
                {font + "Charset", "134"}, {font + "Color", "0"}, {font + "Height", "-12"}, {font + "Name", QStringLiteral("宋体")},
                {font + "Style", "0"}, {QStringLiteral("ParentFont"), "False"}, {QStringLiteral("Text"), QString()}};
    // A line starts with no height, so it lies flat across the band.
    if (tag == QLatin1StringView("TfrxLineView"))
        return {{QStringLiteral("Width"), FormatNumber(25 * kUnitsPerMm)}, {QStringLiteral("Height"), "0"}};
    if (tag == QLatin1StringView("TfrxShapeView"))
        return {{QStringLiteral("Width"), FormatNumber(15 * kUnitsPerMm)}, {QStringLiteral("Height"), FormatNumber(10 * kUnitsPerMm)},
                {QStringLiteral("Shape"), "skRectangle"}};
    // Any tag not matched above gets these check box defaults, so a new kind of object needs its
    // own branch before this line.
    return {{QStringLiteral("Width"), FormatNumber(4 * kUnitsPerMm)}, {QStringLiteral("Height"), FormatNumber(4 * kUnitsPerMm)},
            {QStringLiteral("CheckStyle"), "csCheck"}, {QStringLiteral("Frame.Typ"), "15"}};
}

}

double Snap(double units)
{
    // Halves round away from zero: the equivalent of 2.4 mm goes to 2 mm, 2.6 mm to 3 mm and -2.6
    // mm to -3 mm.
    return std::round(units / kGrid) * kGrid;
}

// The map is sorted by path, so the order of the selection is lost; it serves where each item is
// treated alike.
QMap<ItemPath, QRectF> RectsOf(const DesignDocument &d, const QList<ItemPath> &items)
{
    QMap<ItemPath, QRectF> rects;
    for (const ItemPath &p : items) rects.insert(p, RectOf(d.Item(p)));
    return rects;
}

// Writes straight into the given tree, so to be undoable it has to run inside a function passed to
// Edit or Live.
void SetRects(Element &root, const QMap<ItemPath, QRectF> &rects)
{
    for (auto it = rects.begin(); it != rects.end(); ++it) DesignDocument::SetRect(DesignDocument::ItemIn(root, it.key()), it.value());
}

// Works on its own copy of the map, so a caller can keep the starting rectangles and apply a
// growing delta to them. A delta of (5, 3) moves an object by both parts but a band by (0, 3).
QMap<ItemPath, QRectF> Moved(QMap<ItemPath, QRectF> rects, const QPointF &delta)
{
    for (auto it = rects.begin(); it != rects.end(); ++it) it.value().translate(it.key().IsBand() ? QPointF(0, delta.y()) : delta);
    return rects;
}

QMap<ItemPath, QRectF> Resized(QMap<ItemPath, QRectF> rects, const QSizeF &delta)
{
    for (auto it = rects.begin(); it != rects.end(); ++it) {
        const QSizeF grown = it.value().size() + (it.key().IsBand() ? QSizeF(0, delta.height()) : delta);
        // The top left corner stays and each side is held at zero: a width of 10 with a delta of
        // -15 becomes 0, not -5.
        it.value().setSize(grown.expandedTo(QSizeF(0, 0)));
    }
    return rects;
}

void MoveSelection(DesignDocument &d, const QPointF &delta)
{
    const auto rects = Moved(RectsOf(d, d.Selection()), delta);
    d.Edit(QStringLiteral("移动"), [&](Element &root) { SetRects(root, rects); });
}

void ResizeSelection(DesignDocument &d, const QSizeF &delta)
{
    const auto rects = Resized(RectsOf(d, d.Selection()), delta);
    d.Edit(QStringLiteral("改变大小"), [&](Element &root) { SetRects(root, rects); });
}

void Align(DesignDocument &d, Alignment how)
{
    const QList<ItemPath> objects = selectedObjects(d);
    // With fewer than two objects there is nothing to line up, and returning here leaves no empty
    // step on the undo stack.
    if (objects.size() < 2) return;
    // On the page's design, so that objects of different bands line up too.
    const QRectF anchor = d.DesignRect(objects.first());
    QMap<ItemPath, QRectF> rects;
    // The anchor itself is left out, so it is not rewritten.
    for (const ItemPath &p : objects.mid(1)) {
        QRectF r = d.DesignRect(p);
        // The move calls keep an object's size, and the centre cases keep its place on the other
        // axis. The size cases keep its top left corner.
        switch (how) {
        case Alignment::Left: r.moveLeft(anchor.left()); break;
        case Alignment::Right: r.moveRight(anchor.right()); break;
        case Alignment::Top: r.moveTop(anchor.top()); break;
        case Alignment::Bottom: r.moveBottom(anchor.bottom()); break;
        case Alignment::HorizontalCentre: r.moveCenter(QPointF(anchor.center().x(), r.center().y())); break;
        case Alignment::VerticalCentre: r.moveCenter(QPointF(r.center().x(), anchor.center().y())); break;
        case Alignment::SameWidth: r.setWidth(anchor.width()); break;
        case Alignment::SameHeight: r.setHeight(anchor.height()); break;
        }
        // Back from the page's design to the band, as elements store it: an object at 130 in a
        // band that starts at 100 is written as 30.
        rects.insert(p, r.translated(-d.DesignRect(p.Band()).topLeft()));
    }
    d.Edit(QStringLiteral("对齐"), [&](Element &root) { SetRects(root, rects); });
}

ItemPath AddObject(DesignDocument &d, const ItemPath &band, const QString &tag, const QPointF &at,
                   const QList<std::pair<QString, QString>> &attributes)
{
    Element e;
    e.tag = tag;
    e.attributes = {{QStringLiteral("Name"), d.NewName(stemOf(tag))}, {QStringLiteral("Left"), FormatNumber(at.x())},
                    {QStringLiteral("Top"), FormatNumber(at.y())}};
    e.attributes += defaultsOf(tag);
    // The caller's attributes come last so that they win over the defaults, as the Text from
    // InsertField does over a memo's empty one.
    for (const auto &[name, value] : attributes) e.SetAttribute(name, value);
    // The index is taken before the edit appends: with three children present the new one gets
    // index 3. It may be selected only after the edit, when the path leads to something.
    const ItemPath added{band.page, band.band, int(d.Item(band).children.size())};
    d.Edit(QStringLiteral("添加对象"), [&](Element &root) { DesignDocument::ItemIn(root, band).children.append(e); });
    d.Select({added});
    return added;
}

ItemPath AddBand(DesignDocument &d, int page, const QString &tag)
{
    double top = 0;
    // Takes the lowest bottom edge rather than that of the last band in the list, since bands need
    // not be stored from top to bottom. A page without bands gives 0.
    for (const ItemPath &b : d.Bands(page)) top = std::max(top, RectOf(d.Item(b)).bottom());
    const double width = d.PrintableRect(page).width();
    Element e;
    e.tag = tag;
    // The band starts 6 mm below that edge, snapped to the grid: a bottom at 40.3 mm gives 46.3 mm
    // and so a top at 46 mm.
    e.attributes = {{QStringLiteral("Name"), d.NewName(stemOf(tag))}, {QStringLiteral("Height"), FormatNumber(10 * kUnitsPerMm)},
                    {QStringLiteral("Left"), "0"}, {QStringLiteral("Top"), FormatNumber(Snap(top + 6 * kUnitsPerMm))},
                    {QStringLiteral("Width"), FormatNumber(width)}};
    // Counts all children of the page, not just those Bands returns, because the path is an index
    // among them all.
    const ItemPath added{page, int(d.Root().children.at(page).children.size()), -1};
    d.Edit(QStringLiteral("添加区"), [&](Element &root) { root.children[page].children.append(e); });
    d.Select({added});
    return added;
}

QString FieldExpression(const QString &dataSet, const QString &field)
{
    // Both values go in with a single arg call, so a data set name that itself contains "%2" is
    // not filled in a second time.
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

void InsertField(DesignDocument &d, const QString &dataSet, const QString &field)
{
    const QString expression = FieldExpression(dataSet, field);
    QList<ItemPath> memos;
    for (const ItemPath &p : selectedObjects(d))
        if (d.Item(p).tag == QLatin1StringView("TfrxMemoView")) memos << p;
    // Without a selected memo the field becomes a new one at the band's top left corner; without a
    // valid band nothing happens.
    if (memos.isEmpty()) {
        const ItemPath band = TargetBand(d);
        if (d.IsValid(band)) AddObject(d, band, QStringLiteral("TfrxMemoView"), {}, {{QStringLiteral("Text"), expression}});
        return;
    }
    // One edit covers all the memos, so a single undo takes the field out of each. The expression
    // is added after the text already there.
    d.Edit(QStringLiteral("插入字段"), [&](Element &root) {
        for (const ItemPath &p : memos) {
            Element &memo = DesignDocument::ItemIn(root, p);
            memo.SetAttribute(QStringLiteral("Text"), memo.Attribute(u"Text") + expression);
        }
    });
}

void DeleteSelection(DesignDocument &d)
{
    // A copy, because the selection is emptied before the edit runs.
    QList<ItemPath> doomed = d.Selection();
    if (doomed.isEmpty()) return;
    // Later children first, so that the paths of the others stay right; a band takes its objects along.
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    // Emptied first, so that the selection never points at items the edit has removed.
    d.Select({});
    d.Edit(QStringLiteral("删除"), [&](Element &root) {
        for (const ItemPath &p : doomed) {
            if (p.IsBand()) {
                root.children[p.page].children.removeAt(p.band);
            } else if (!doomed.contains(p.Band())) {
                // An object whose band is doomed too is skipped, since removing the band removes
                // it. Objects sort before their band, whose object index is -1.
                DesignDocument::ItemIn(root, p.Band()).children.removeAt(p.object);
            }
        }
    });
}

QList<Element> CopySelection(const DesignDocument &d)
{
    // Elements are held by value, so they can still be pasted after their originals are deleted or
    // changed.
    QList<Element> copies;
    for (const ItemPath &p : selectedObjects(d)) copies << d.Item(p);
    return copies;
}

ItemPath TargetBand(const DesignDocument &d)
{
    // For a selected band, Band() gives the same path back. With nothing selected the path is all
    // -1, which callers must check with IsValid.
    return d.Selection().isEmpty() ? ItemPath() : d.Selection().first().Band();
}

void Paste(DesignDocument &d, const QList<Element> &copies)
{
    const ItemPath band = TargetBand(d);
    if (copies.isEmpty() || !d.IsValid(band)) return;
    // Filled while the edit runs and read after it, so this relies on Edit calling the function
    // before it returns.
    QList<ItemPath> pasted;
    d.Edit(QStringLiteral("粘贴"), [&](Element &root) {
        Element &target = DesignDocument::ItemIn(root, band);
        for (Element copy : copies) {
            // Names are unique in a report: each copy takes the next free one of its kind.
            copy.SetAttribute(QStringLiteral("Name"), DesignDocument::NameFreeIn(root, stemOf(copy.tag)));
            DesignDocument::SetRect(copy, RectOf(copy).translated(kGrid, kGrid));
            // The index is read before the append. Appending inside the loop also lets the next
            // NameFreeIn see this copy, so two pasted memos get different names.
            pasted << ItemPath{band.page, band.band, int(target.children.size())};
            target.children.append(copy);
        }
    });
    d.Select(pasted);
}

}
