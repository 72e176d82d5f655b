#pragma once

#include "platform/report/PreparedReport.h"

namespace Report {

// A band laid out taller than the room left on its page, in two: what prints
// in the room, and the rest, moved up to start at the band's top.
struct BandParts {
    QList<PlacedObject> above, below;
    double cut = 0, rest = 0; // the heights of the part above and of the part below
};

// Cuts a band's objects (relative to the band, `height` tall) where the fewest
// things are cut: between objects, where nothing with a text or a mark to read
// spans the cut (a section's frame or line may, and prints in two pieces), unless
// the part that begins there is taller than a `page` all the same; else between
// two lines of the memos it crosses, crossing nothing else that cannot be cut (a
// check box, a picture, a bar code); else at the end of the room. Nothing of a
// memo's text is lost: the lines below the cut print in the part below, from
// its top.
BandParts SplitBand(const QList<PlacedObject> &objects, double height, double room, double page);

}
