/*
 * Keeps an open template in two forms, the element tree that is edited and saved, and the typed
 * reading made from it for drawing. Changes run through Live or Replace, and both end in Reread,
 * which renews the typed form, prunes the selection and then sends the signals. Undo works with
 * whole trees from before and after an edit. Digests of the file tell whether it has changed on
 * disk since it was loaded or saved, and whether the user knows.
 */
#include "platform/report/DesignDocument.h"

#include "platform/report/TemplateBounds.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Report {

namespace {

// What a file holds, as a digest of as much as a template may hold and its size; empty when
// there is no regular file to read (a pipe put in its place is never opened).
QByteArray stampOf(const QString &file)
{
    const QFileInfo info(file);
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads one byte past the limit at most, so a huge file costs no more; the size added below
    // still tells apart files that differ in length beyond it.
    hash.addData(f.read(kMaxTemplateBytes + 1));
    return hash.result() + QByteArray::number(info.size());
}

}

// The tree before and after a change; the change is made already when the command is pushed.
class TreeCommand : public QUndoCommand {
public:
    TreeCommand(DesignDocument &document, const QString &what, Element before, Element after)
        : QUndoCommand(what), document(document), before(std::move(before)), after(std::move(after)) {}

    void undo() override { document.Replace(before); }
    void redo() override
    {
        // QUndoStack calls redo as soon as a command is pushed. The tree is already changed then,
        // so the first call does nothing.
        if (std::exchange(first, false)) return;
        document.Replace(after);
    }

private:
    DesignDocument &document;
    Element before, after;
    bool first = true;
};

DesignDocument::DesignDocument(const ReportTemplate &loaded, QObject *parent)
    : QObject(parent), root(loaded.root), typed(TemplateOf(root, loaded.fileName)), fileName(loaded.fileName),
      fileStamp(stampOf(fileName)), toldStamp(fileStamp)
{
}

Element &DesignDocument::ItemIn(Element &root, const ItemPath &path)
{
    // Page and band are positions among all children of the tree, not counts of pages or bands.
    // Nothing is checked here, so the path must have passed IsValid on this tree.
    Element &band = root.children[path.page].children[path.band];
    return path.IsBand() ? band : band.children[path.object];
}

const Element &DesignDocument::Item(const ItemPath &path) const
{
    // The cast only lets both accessors share ItemIn; the element goes out as const again.
    return ItemIn(const_cast<Element &>(root), path);
}

bool DesignDocument::IsValid(const ItemPath &path) const
{
    if (path.page < 0 || path.page >= root.children.size() || path.band < 0) return false;
    const Element &page = root.children.at(path.page);
    if (path.band >= page.children.size() || !BandKindOf(page.children.at(path.band).tag)) return false;
    // A band's own path has object -1, which passes this test as well.
    return path.object < page.children.at(path.band).children.size();
}

QList<int> DesignDocument::Pages() const
{
    QList<int> pages;
    for (int i = 0; i < root.children.size(); ++i)
        if (root.children.at(i).tag == QLatin1StringView("TfrxReportPage")) pages << i;
    return pages;
}

QList<ItemPath> DesignDocument::Bands(int page) const
{
    QList<ItemPath> bands;
    const Element &p = root.children.at(page);
    for (int i = 0; i < p.children.size(); ++i)
        if (BandKindOf(p.children.at(i).tag)) bands << ItemPath{page, i, -1};
    return bands;
}

const ReportPage *DesignDocument::TypedPage(int page) const
{
    // Translates a child position into a typed page by counting report pages: if child 0 is
    // something else and 1 and 2 are pages, child 2 is typed page 1. This relies on TemplateOf
    // keeping one entry per report page, in order.
    const qsizetype index = Pages().indexOf(page);
    return index < 0 ? nullptr : &typed.pages.at(index);
}

QRectF DesignDocument::PrintableRect(int page) const
{
    const ReportPage *p = TypedPage(page);
    return p ? p->PrintableUnits() : QRectF();
}

QRectF DesignDocument::DesignRect(const ItemPath &path) const
{
    // Objects count from their band and bands from the printable corner, so the offsets add up: a
    // margin of 40, a band at 100 and an object at 10 give 150 on the paper.
    const QRectF band = RectOf(Item(path.Band()));
    const QPointF bandOrigin = PrintableRect(path.page).topLeft() + band.topLeft();
    if (path.IsBand()) return QRectF(bandOrigin, band.size());
    return RectOf(Item(path)).translated(bandOrigin);
}

QString DesignDocument::NameFreeIn(const Element &root, const QString &stem)
{
    // Names are gathered from the whole tree, and the lowest free number wins: with Memo1 and
    // Memo3 taken, the stem Memo gives Memo2.
    QSet<QString> names;
    const std::function<void(const Element &)> collect = [&](const Element &e) {
        names.insert(e.Attribute(u"Name"));
        for (const Element &c : e.children) collect(c);
    };
    collect(root);
    for (int n = 1;; ++n)
        if (const QString name = stem + QString::number(n); !names.contains(name)) return name;
}

void DesignDocument::Edit(const QString &what, const std::function<void(Element &)> &change)
{
    BeginLive();
    Live(change);
    CommitLive(what);
}

void DesignDocument::BeginLive()
{
    liveStart = root;
}

void DesignDocument::Live(const std::function<void(Element &)> &change)
{
    // A change without BeginLive still gets its snapshot, so it can be undone once committed.
    if (!liveStart) liveStart = root;
    // Works on the tree as the last live change left it, not on the snapshot, so repeated changes
    // should set values and not add to them.
    change(root);
    Reread();
}

namespace {
bool sameTree(const Element &a, const Element &b)
{
    if (a.tag != b.tag || a.attributes != b.attributes || a.text != b.text || a.children.size() != b.children.size()) return false;
    for (int i = 0; i < a.children.size(); ++i)
        if (!sameTree(a.children.at(i), b.children.at(i))) return false;
    return true;
}
}

void DesignDocument::CommitLive(const QString &what)
{
    if (!liveStart) return;
    // Ends the live edit even when nothing has changed, so the next one starts from a fresh
    // snapshot.
    Element before = *std::exchange(liveStart, std::nullopt);
    if (sameTree(before, root)) return;
    undo.push(new TreeCommand(*this, what, std::move(before), root));
}

void DesignDocument::Replace(const Element &tree)
{
    root = tree;
    Reread();
}

void DesignDocument::Reread()
{
    typed = TemplateOf(root, fileName);
    // Pruned before Changed goes out, so its listeners don't meet selected paths to items that are
    // gone.
    const bool selectionLost = PruneSelection();
    emit Changed();
    if (selectionLost) emit SelectionChanged();
}

// Items that are gone leave the selection.
bool DesignDocument::PruneSelection()
{
    const qsizetype before = selection.size();
    selection.removeIf([this](const ItemPath &p) { return !IsValid(p); });
    return selection.size() != before;
}

void DesignDocument::Select(const QList<ItemPath> &items)
{
    QList<ItemPath> valid;
    for (const ItemPath &p : items)
        if (IsValid(p) && !valid.contains(p)) valid << p;
    // No signal for an equal selection, which keeps views that select in answer to
    // SelectionChanged from going round in circles.
    if (valid == selection) return;
    selection = valid;
    emit SelectionChanged();
}

void DesignDocument::SaveAs(const QString &file)
{
    // Written first, as the stamp taken below must be that of the new content.
    WriteTemplate(root, file);
    fileName = file;
    KeepChangeOnDisk();
    undo.setClean();
}

bool DesignDocument::ChangedOnDisk() const
{
    return stampOf(fileName) != fileStamp;
}

void DesignDocument::KeepChangeOnDisk()
{
    toldStamp = fileStamp = stampOf(fileName);
}

bool DesignDocument::UntoldChangeOnDisk() const
{
    const QByteArray now = stampOf(fileName);
    // Once told of a change, the user isn't told again until the content differs from that too;
    // ChangedOnDisk stays true meanwhile.
    return now != fileStamp && now != toldStamp;
}

void DesignDocument::TellChangeOnDisk()
{
    toldStamp = stampOf(fileName);
}

void DesignDocument::Reload(const ReportTemplate &loaded)
{
    // The snapshot, undo steps and selection all refer to the old tree and must go before the new
    // one comes in. The file name is set before Replace, because Reread uses it.
    liveStart.reset();
    undo.clear();
    selection.clear();
    fileName = loaded.fileName;
    KeepChangeOnDisk();
    Replace(loaded.root);
    emit SelectionChanged();
}

void DesignDocument::SetNumber(Element &e, const QString &name, double value, double fallback)
{
    // Compares numbers, not text, so a value written differently keeps its spelling and a missing
    // attribute equal to the fallback isn't added. An edit that changes nothing thus leaves the
    // tree equal.
    if (std::abs(ParseNumber(e.Attribute(name), fallback) - value) < 1e-9) return;
    e.SetAttribute(name, FormatNumber(value));
}

void DesignDocument::SetRect(Element &e, const QRectF &rect)
{
    SetNumber(e, QStringLiteral("Left"), rect.left());
    SetNumber(e, QStringLiteral("Top"), rect.top());
    SetNumber(e, QStringLiteral("Width"), rect.width());
    SetNumber(e, QStringLiteral("Height"), rect.height());
}

}
