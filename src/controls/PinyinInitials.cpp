/*
 * Matches typed text against captions one character at a time. units reduces a caption to the
 * characters that can be typed, each with a bit mask of initials from table. Matches walks the
 * typed characters along these units, and Find runs it over a whole list, first for prefixes and
 * then for characters in order.
 */
#include "controls/PinyinInitials.h"

#include <QHash>

namespace PinyinInitials {

namespace {

using Letters = quint32; // bit i: a reading starts with 'a' + i

const QHash<char16_t, Letters> &table()
{
    // Built once, at first use; a character listed under several letters gathers one bit for each
    // of them.
    static const QHash<char16_t, Letters> t = [] {
        QHash<char16_t, Letters> h;
        for (int i = 0; i < 26; ++i)
            for (const char16_t *c = kCharactersByInitial[i]; *c; ++c) h[*c] |= Letters(1) << i;
        return h;
    }();
    return t;
}

// What one character of a caption can be typed as; nothing for blanks and signs.
struct Unit {
    QChar character;
    Letters initials = 0;
};

QList<Unit> units(const QString &caption)
{
    QList<Unit> out;
    for (QChar c : caption) {
        const QChar lower = c.toLower();
        if (lower.unicode() < 128) {
            if (lower.isLetterOrNumber()) out.append({lower, 0});
        } else if (const Letters l = table().value(c.unicode())) {
            out.append({c, l});
        } else if (c.isLetterOrNumber()) {
            // A letter or digit without known initials still counts, but can only be typed as
            // itself.
            out.append({c, 0});
        }
    }
    return out;
}

bool typedAs(const Unit &u, QChar typed)
{
    if (typed == u.character) return true;
    return typed >= u'a' && typed <= u'z' && (u.initials & (Letters(1) << (typed.unicode() - u'a')));
}

}

bool Matches(const QString &caption, const QString &typed, bool inOrder)
{
    // Only spaces are dropped here: a typed hyphen stays and matches no unit, because units leaves
    // ASCII signs out.
    const QString wanted = typed.toLower().remove(u' ');
    if (wanted.isEmpty()) return false;
    const QList<Unit> have = units(caption);
    qsizetype at = 0;
    for (QChar t : wanted) {
        // Taking the earliest unit that fits leaves the most units for the remaining characters,
        // so no backtracking is needed.
        if (inOrder)
            while (at < have.size() && !typedAs(have.at(at), t)) ++at;
        if (at >= have.size() || !typedAs(have.at(at), t)) return false;
        ++at;
    }
    return true;
}

int Find(const QStringList &captions, const QString &typed, int start)
{
    const int n = int(captions.size());
    if (n == 0) return -1;
    // Wraps a start just past the end: with 5 captions, 5 becomes 0, and so do -1 (bounded to 0)
    // and 9 (bounded to 5).
    start = qBound(0, start, n) % n;
    for (bool inOrder : {false, true})
        for (int i = 0; i < n; ++i)
            if (Matches(captions.at((start + i) % n), typed, inOrder)) return (start + i) % n;
    return -1;
}

}
