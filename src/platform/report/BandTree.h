#pragma once

#include "platform/report/ReportTemplate.h"

#include <QList>

namespace Report {

// A data band with the bands that belong to it: the header above it, the
// groups around it (outermost first, each footer at the index of its header,
// nullptr where a group has none), its footer and its detail bands.
struct DataNode {
    const Band *band = nullptr;
    const Band *header = nullptr;
    const Band *footer = nullptr;
    QList<const Band *> groupHeaders;
    QList<const Band *> groupFooters;
    QList<DataNode> details;
};

// The data bands of a page design in the order of their Top. A header and
// group headers belong to the data band below them; a detail band to the band
// one level up above it; a footer or group footer to the innermost band above
// it that has none yet. Bands left over are listed in `orphans`.
struct DataTree {
    QList<DataNode> masters;
    QList<const Band *> orphans;
};
DataTree DataTreeOf(const ReportPage &page);

// 1 for a master band, 2 for a detail band, 3 for a subdetail band; 0 for other kinds.
int DataLevel(BandKind kind);

}
