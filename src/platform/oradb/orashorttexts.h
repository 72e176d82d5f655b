#pragma once

#include <QString>
#include <cstring>
#include <vector>

namespace OraDb {

// The last short text each column gave, handed out again for every equal
// value: flags and codes repeat from row to row and from one read to
// the next, and a shared string costs no allocation and no conversion.
class ShortTexts {
public:
    static constexpr int kShort = 8; // bytes

    // Before reading a statement's values; the texts kept so far stay.
    void fitColumns(int columns)
    {
        if (std::size_t(columns) > entries.size()) entries.resize(std::size_t(columns));
    }

    // The text of 1 to kShort UTF-8 bytes, shared with the column's last one when equal.
    [[gnu::always_inline]] const QString &text(int column, const char *utf8, int size)
    {
        Entry &e = entries[std::size_t(column)];
        quint64 key = 0;
        std::memcpy(&key, utf8, std::size_t(size));
        if (e.size != size || e.bytes != key) {
            e.size = size;
            e.bytes = key;
            e.text = QString::fromUtf8(utf8, size);
        }
        return e.text;
    }

private:
    struct Entry {
        int size = -1;
        quint64 bytes = 0;
        QString text;
    };
    std::vector<Entry> entries;
};

}
