/*
 * Mirrors the document as a tree of pages, bands and objects and keeps the two selections alike in
 * both directions. Bands and objects carry their path in the user role, which links an item to the
 * document. The syncing flag marks changes made by the code itself, so that they are not written
 * back as the user's choice.
 */
#include "platform/report/ItemTree.h"

namespace Report {

namespace {

ItemPath pathOf(const QTreeWidgetItem *item)
{
    const QList<QVariant> p = item->data(0, Qt::UserRole).toList();
    // An item without a stored path gives an empty list and so a default ItemPath; callers test
    // the role first.
    return p.size() == 3 ? ItemPath{p.at(0).toInt(), p.at(1).toInt(), p.at(2).toInt()} : ItemPath();
}

QVariant variantOf(const ItemPath &p)
{
    return QVariantList{p.page, p.band, p.object};
}

}

ItemTree::ItemTree(DesignDocument &document, QWidget *parent) : QTreeWidget(parent), document(document)
{
    setObjectName(QStringLiteral("TreeItems"));
    setHeaderLabel(QStringLiteral("区和对象"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ItemTree::TreeSelectionChanged);
    connect(&document, &DesignDocument::Changed, this, &ItemTree::Refresh);
    connect(&document, &DesignDocument::SelectionChanged, this, &ItemTree::ShowSelection);
    Refresh();
}

void ItemTree::Refresh()
{
    QStringList now;
    for (const int page : document.Pages())
        for (const ItemPath &b : document.Bands(page)) {
            now << document.Item(b).Attribute(u"Name");
            // The leading blank tells an object from a band of the same name, so a change of
            // nesting changes the list as well.
            for (const Element &o : document.Item(b).children) now << u' ' + o.Attribute(u"Name", o.tag);
        }
    // Leaving here for edits that touch no name keeps the tree's expanded items and scroll
    // position.
    if (now == shape) return;
    shape = now;
    // clear() drops the tree's selection, which would otherwise empty the document's selection
    // too.
    syncing = true;
    clear();
    for (const int page : document.Pages()) {
        auto *pageItem = new QTreeWidgetItem(this, {document.Root().children.at(page).Attribute(u"Name")});
        // Enabled only: a page can be opened and closed but not selected, as it has no path.
        pageItem->setFlags(Qt::ItemIsEnabled);
        for (const ItemPath &b : document.Bands(page)) {
            const Element &band = document.Item(b);
            auto *bandItem = new QTreeWidgetItem(pageItem, {band.Attribute(u"Name", band.tag)});
            bandItem->setData(0, Qt::UserRole, variantOf(b));
            for (int i = 0; i < band.children.size(); ++i) {
                const Element &o = band.children.at(i);
                // The tag is shown without its first four characters.
                auto *objectItem = new QTreeWidgetItem(bandItem, {o.Attribute(u"Name", o.tag) + QStringLiteral("  ") + o.tag.mid(4)});
                objectItem->setData(0, Qt::UserRole, variantOf({page, b.band, i}));
            }
        }
        pageItem->setExpanded(true);
    }
    syncing = false;
    // Comes last because it resets syncing itself, and the new items are still unselected.
    ShowSelection();
}

void ItemTree::ShowSelection()
{
    syncing = true;
    clearSelection();
    const QList<ItemPath> &selection = document.Selection();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).isValid() && selection.contains(pathOf(*it))) {
            (*it)->setSelected(true);
            scrollToItem(*it);
        }
    syncing = false;
}

void ItemTree::TreeSelectionChanged()
{
    if (syncing) return;
    QList<ItemPath> selection;
    // selectedItems() is turned into paths at once, as a later Refresh may delete the items.
    for (const QTreeWidgetItem *item : selectedItems())
        if (item->data(0, Qt::UserRole).isValid()) selection << pathOf(item);
    document.Select(selection);
}

}
