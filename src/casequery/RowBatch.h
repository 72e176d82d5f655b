#pragma once

#include <QByteArray>

#include <vector>

// Rows of a statement as UTF-8 texts, each followed by a NUL; a NULL is "".
struct RowBatch {
    int columns = 0;
    QByteArray texts;
    std::vector<qsizetype> starts; // where each value starts in texts, row after row

    int rows() const { return columns ? int(starts.size() / size_t(columns)) : 0; }
    const char *value(int row, int column) const { return texts.constData() + starts[size_t(row) * columns + column]; }
};
