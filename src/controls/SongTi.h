#pragma once

#include <QFont>

// The lookup controls' face: 宋体 where it is installed, else the nearest CJK face.
inline QFont SongTi(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelSize);
    return font;
}
