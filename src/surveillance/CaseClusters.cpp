/*
 * Finds groups of cases by a shared exposure. Each food of a registered case with a known onset is
 * filed under keys for where it was eaten and what was bought where; cases under one key with
 * onsets close enough give links, and a disjoint-set structure merges the links into groups. Roots
 * are read for grouping only after the last link is in, since a later link can change them.
 * Exposures point into the cases' food lists, which must stay unchanged meanwhile.
 */
#include "surveillance/CaseClusters.h"

#include "surveillance/PlaceKey.h"
#include "surveillance/SheetTime.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// An exposure of one case, under the key that other cases must share: where it
// ate the food, or the food and where it was bought.
struct Exposure {
    SheetMinute onset;
    int caseIndex;
    // Borrowed from the case's food list, not owned.
    const FoodRecord *food;
    bool eaten;
};

// The place's key, or nothing when it names no more than a district.
QString placeKey(const QString &name, const QString &area, const QString &address)
{
    const QString nameKey = PlaceKey(name), addressKey = PlaceKey(address);
    // The area alone is no key: it would link everyone who ate in the same district.
    if (nameKey.isEmpty() && addressKey.isEmpty()) return {};
    // The bar keeps an address apart from a name, so the same text in the other field gives
    // another key.
    return PlaceKey(area) + addressKey + u'|' + nameKey;
}

QString placeShown(const QString &name, const QString &area, const QString &address)
{
    // The name is added only if the address does not already contain it: 甲区乙路1号 with 食堂 gives
    // 甲区乙路1号（食堂）.
    const QString where = (area + address).trimmed();
    if (name.trimmed().isEmpty() || where.contains(name.trimmed())) return where;
    return where.isEmpty() ? name.trimmed() : where + QStringLiteral("（") + name.trimmed() + QStringLiteral("）");
}

// The exposure as shown to staff.
QString shown(const Exposure &e)
{
    const FoodRecord &f = *e.food;
    if (e.eaten) return QStringLiteral("进食地点：") + placeShown(f.eatenPlace, f.eatenArea, f.eatenAddress);
    return QStringLiteral("食品：") + f.name.trimmed() + QStringLiteral("，购买地点：") + placeShown(f.boughtPlace, f.boughtArea, f.boughtAddress);
}

// Disjoint sets over case indexes; each case starts as its own root.
class Linker {
public:
    explicit Linker(int count) : parent(size_t(count)) { std::iota(parent.begin(), parent.end(), 0); }

    // Shortens the path while walking it, so it writes to parent: in the chain 0, 1, 2, 3 a call
    // for 0 hangs 0 directly under 2.
    int Root(int i)
    {
        while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    }
    // Joins the roots, not the cases themselves; otherwise a would leave the rest of its set
    // behind.
    void Link(int a, int b) { parent[size_t(Root(a))] = Root(b); }

private:
    std::vector<int> parent;
};

struct Link {
    int a, b;
    QString shown;
};

QHash<QString, QList<Exposure>> exposuresByKey(const QList<CaseRecord> &cases)
{
    QHash<QString, QList<Exposure>> byKey;
    for (int i = 0; i < cases.size(); ++i) {
        const CaseRecord &c = cases.at(i);
        const std::optional<SheetMinute> onset = MinuteOf(c.onset);
        if (c.registration == 0 || !onset) continue;
        for (const FoodRecord &food : c.foods) {
            // The prefixes E and F keep eating places and purchases from meeting under one key.
            // One food can be filed under both.
            if (const QString eaten = placeKey(food.eatenPlace, food.eatenArea, food.eatenAddress); !eaten.isEmpty())
                byKey[u'E' + eaten].append({*onset, i, &food, true});
            const QString bought = placeKey(food.boughtPlace, food.boughtArea, food.boughtAddress);
            const QString foodKey = PlaceKey(food.name);
            // A shop alone links nobody; the food must have a name too.
            if (!bought.isEmpty() && !foodKey.isEmpty()) byKey[u'F' + foodKey + u'@' + bought].append({*onset, i, &food, false});
        }
    }
    return byKey;
}

// Pairs of cases of different patients sharing an exposure within the window.
QList<Link> linksWithin(const QList<CaseRecord> &cases, QHash<QString, QList<Exposure>> &byKey, SheetMinute window)
{
    QList<Link> links;
    for (QList<Exposure> &shared : byKey) {
        if (shared.size() < 2) continue;
        // Sorted by onset so that the walk back below can stop at the first case outside the
        // window; those before it lie further off still.
        std::sort(shared.begin(), shared.end(), [](const Exposure &x, const Exposure &y) { return x.onset < y.onset; });
        for (qsizetype i = 1; i < shared.size(); ++i)
            for (qsizetype j = i - 1; j >= 0 && shared[i].onset - shared[j].onset <= window; --j) {
                // With onsets at hours 0, 50 and 100 and a window of 72, the first and last get no
                // link of their own but join through the middle one.
                const CaseRecord &a = cases.at(shared[j].caseIndex), &b = cases.at(shared[i].caseIndex);
                // Visits of one patient are no cluster. An empty patient number proves no
                // identity, so it does not prevent a link.
                if (a.patientId.isEmpty() || a.patientId != b.patientId)
                    links.append({shared[j].caseIndex, shared[i].caseIndex, shown(shared[j])});
            }
    }
    return links;
}

}

QList<CaseCluster> FindClusters(const QList<CaseRecord> &cases, int windowHours)
{
    QHash<QString, QList<Exposure>> byKey = exposuresByKey(cases);
    const QList<Link> links = linksWithin(cases, byKey, SheetMinute(windowHours) * 60);
    Linker linker(int(cases.size()));
    for (const Link &link : links) linker.Link(link.a, link.b);

    // Without this mark each unlinked case, being its own root, would become a group.
    std::vector<bool> linked(size_t(cases.size()));
    for (const Link &link : links) linked[size_t(link.a)] = linked[size_t(link.b)] = true;
    QMap<int, CaseCluster> byRoot;
    for (int i = 0; i < cases.size(); ++i)
        if (linked[size_t(i)]) byRoot[linker.Root(i)].cases.append(i);
    for (const Link &link : links) {
        // Both ends of a link have the same root, so looking up one is enough.
        QStringList &exposures = byRoot[linker.Root(link.a)].exposures;
        if (!exposures.contains(link.shown)) exposures.append(link.shown);
    }
    // Dereferencing is sound here because only cases with an onset were given exposures, and so
    // links.
    const auto onset = [&](int i) { return *MinuteOf(cases.at(i).onset); };
    QList<CaseCluster> clusters = byRoot.values();
    for (CaseCluster &cluster : clusters)
        std::stable_sort(cluster.cases.begin(), cluster.cases.end(), [&](int x, int y) { return onset(x) < onset(y); });
    // Needs the sort inside each group first, as it compares their earliest cases. Being stable,
    // both sorts keep the existing order on equal onsets.
    std::stable_sort(clusters.begin(), clusters.end(),
                     [&](const CaseCluster &x, const CaseCluster &y) { return onset(x.cases.first()) < onset(y.cases.first()); });
    return clusters;
}
