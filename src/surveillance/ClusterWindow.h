#pragma once

#include <QSqlDatabase>

// The hours that two onsets may lie apart and still link their cases: the
// system parameter YS_SYJBJJSJ, or kDefaultClusterWindowHours while it is
// not set to a whole number of hours from 1 to a year's.
int ClusterWindowHours(const QSqlDatabase &db);
