#pragma once

#include <QString>
#include <QStringList>

// Finding a caption by what a user types: the pinyin initials of its Chinese
// characters ("gd" for 广东省), its own letters and digits, or its characters.
namespace PinyinInitials {

// Initials a..z of each character's readings; generated, see schema/tools.
extern const char16_t *const kCharactersByInitial[26];

// True when the caption starts with the typed text (prefix), or, with
// inOrder, holds its characters in order with anything between ("tq" 天河区).
// Blanks and signs of the caption are passed over; letter case is ignored.
bool Matches(const QString &caption, const QString &typed, bool inOrder);

// The first caption, from position start on and wrapping round, that the
// typed text starts; failing that, the first that holds it in order; -1 when none.
int Find(const QStringList &captions, const QString &typed, int start = 0);

}
