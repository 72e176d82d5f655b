#pragma once

#include "surveillance/CaseRecord.h"

#include <QList>
#include <QStringList>

inline constexpr int kDefaultClusterWindowHours = 72;

// Registered cases that may share one exposure.
struct CaseCluster {
    QList<int> cases;       // indexes into the grouped cases, by onset
    QStringList exposures;  // what links them, as shown to staff
};

// Two registered cases of different patients are linked when their onsets
// lie at most windowHours apart and they ate at the same place (place name
// and address, PlaceKey) or ate the same food bought at the same place;
// linked cases, also through a chain, form one group. Groups of two or more
// cases, by their first onset.
QList<CaseCluster> FindClusters(const QList<CaseRecord> &cases, int windowHours = kDefaultClusterWindowHours);
