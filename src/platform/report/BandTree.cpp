/*
 * Sorts the bands of a page from top to bottom and nests them in one pass. Headers and group
 * headers wait for the next data band; data bands go into a flat list with their parent's index,
 * and a stack of open ancestors decides where details and footers belong. The tree points into the
 * page's own bands, so the page must outlive it.
 */
#include "platform/report/BandTree.h"

#include <algorithm>
#include <vector>

namespace Report {

int DataLevel(BandKind kind)
{
    switch (kind) {
    case BandKind::MasterData: return 1;
    case BandKind::DetailData: return 2;
    case BandKind::SubdetailData: return 3;
    default: return 0;
    }
}

namespace {

struct Flat {
    DataNode node;
    int level = 0;
    int parent = -1;
};

DataNode build(const std::vector<Flat> &flat, int index)
{
    DataNode node = flat[size_t(index)].node;
    // A parent stands before its children in the list, so the recursion ends and siblings keep
    // their order.
    for (int i = 0; i < int(flat.size()); ++i)
        if (flat[size_t(i)].parent == index) node.details << build(flat, i);
    return node;
}

}

DataTree DataTreeOf(const ReportPage &page)
{
    QList<const Band *> bands;
    for (const Band &b : page.bands)
        if (DataLevel(b.kind) || b.kind == BandKind::Header || b.kind == BandKind::Footer || b.kind == BandKind::GroupHeader ||
            b.kind == BandKind::GroupFooter)
            bands << &b;
    // Stable, so bands with the same Top stay in page order.
    std::stable_sort(bands.begin(), bands.end(), [](const Band *a, const Band *b) { return a->rect.top() < b->rect.top(); });

    DataTree tree;
    std::vector<Flat> flat;
    std::vector<int> open; // indices into flat, outermost first
    const Band *header = nullptr;
    QList<const Band *> groups;
    // Closes the bands inside the one at `index` of `open`.
    auto closeInside = [&open](size_t index) { open.resize(index + 1); };
    for (const Band *b : bands) {
        if (b->kind == BandKind::Header) {
            if (header) tree.orphans << header;
            header = b;
        } else if (b->kind == BandKind::GroupHeader) {
            groups << b;
        } else if (const int level = DataLevel(b->kind)) {
            while (!open.empty() && flat[size_t(open.back())].level >= level) open.pop_back();
            Flat f;
            f.node.band = b;
            f.node.header = std::exchange(header, nullptr);
            f.node.groupHeaders = std::exchange(groups, {});
            f.node.groupFooters = QList<const Band *>(f.node.groupHeaders.size(), nullptr);
            f.level = level;
            // Bands of the same or a deeper level are closed by now: for levels 1, 2, 3, 2 the
            // last band drops 3 and 2 and hangs under the 1.
            f.parent = open.empty() ? -1 : open.back();
            flat.push_back(f);
            open.push_back(int(flat.size()) - 1);
        } else {
            bool placed = false;
            for (size_t i = open.size(); i-- > 0 && !placed;) {
                DataNode &n = flat[size_t(open[i])].node;
                if (b->kind == BandKind::Footer && !n.footer) {
                    n.footer = b;
                    placed = true;
                } else if (b->kind == BandKind::GroupFooter) {
                    // Searched from the back, as the inner group closes first: with two groups the
                    // first footer takes slot 1, the next slot 0.
                    const auto free = std::find(n.groupFooters.rbegin(), n.groupFooters.rend(), nullptr);
                    if (free != n.groupFooters.rend()) {
                        *free = b;
                        placed = true;
                    }
                }
                // The band that took the footer stays open for further details.
                if (placed) closeInside(i);
            }
            if (!placed) tree.orphans << b;
        }
    }
    if (header) tree.orphans << header;
    tree.orphans += groups;
    for (int i = 0; i < int(flat.size()); ++i)
        if (flat[size_t(i)].parent < 0) tree.masters << build(flat, i);
    return tree;
}

}
