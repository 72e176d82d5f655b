#include "CellText.h"

#include "ColumnText.h"
#include "oracells.h"

#include <charconv>

namespace {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const unsigned char *s, const unsigned char *end)
{
    while (s < end) {
        const unsigned char lead = *s++;
        if (lead < 0x80) continue;
        int more = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else return false;
        if (end - s < more || *s < low || *s > high) return false;
        for (++s, --more; more > 0; --more, ++s)
            if ((*s & 0xC0) != 0x80) return false;
    }
    return true;
}

// QString::fromUtf8 drops a byte order mark at the start of a text.
bool startsWithByteOrderMark(const unsigned char *s, int size)
{
    return size >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF;
}

}

bool AppendCellText(QByteArray &out, const OraDb::CellView &cell)
{
    switch (cell.kind) {
    case OraDb::CellView::Integer: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, cell.integer).ptr;
        out.append(digits, end - digits);
        return true;
    }
    case OraDb::CellView::Real: out += PlainDecimal(cell.real).toUtf8(); return true;
    case OraDb::CellView::Text: {
        const auto *bytes = reinterpret_cast<const unsigned char *>(cell.data);
        if (!validUtf8(bytes, bytes + cell.size) || startsWithByteOrderMark(bytes, cell.size)) return false;
        out.append(cell.data, cell.size);
        return true;
    }
    default: return false;
    }
}
