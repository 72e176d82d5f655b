#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace Report {

// The characters each drawn glyph stands for, run by run in the order drawn.
using GlyphLog = QList<QStringList>;

// The PDF whose text layer holds exactly the characters drawn. The writer maps a
// glyph back to the lowest code point that shares it (a Kangxi radical for 食 or
// 人 in some faces) and leaves out glyphs that shaping substituted (digits after
// letters in some faces). The text objects of the pages are matched with the log,
// glyph by glyph, and each font's table of characters is written anew as an
// incremental update. Returns the PDF as it was when the pages do not match the log.
QByteArray WithDrawnText(const QByteArray &pdf, const GlyphLog &glyphs);

}
