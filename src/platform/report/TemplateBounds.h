#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Report {

// What no template needs and a hostile or broken file could hold to stall or
// crash the program that reads it: a file larger than kMaxTemplateBytes, elements
// nested deeper than kMaxDepth, an element with more than kMaxAttributes
// attributes, or uses of declared entities that could expand past kMaxExpandedCharacters.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
constexpr int kMaxDepth = 256;
constexpr int kMaxAttributes = 2000;
constexpr int kMaxEntityExpansion = 4096; // characters one entity may expand to
constexpr qint64 kMaxExpandedCharacters = 8 * 1024 * 1024;
// A band without a data set prints RowCount rows: more would lay out pages for minutes.
constexpr int kMaxBandRows = 10000;

struct BoundExceeded {
    qint64 line;
    QString what;
};

// One pass over the file's bytes, before the XML reader sees them.
std::optional<BoundExceeded> ExceededBound(const QByteArray &xml);

}
