#pragma once

#include <QString>

// A place name or address as compared between cases: full-width forms as
// their plain ones, letter case, blanks and punctuation ignored
// ("广州市 越秀区，中山路１号" and "广州市越秀区中山路1号" are one place).
QString PlaceKey(const QString &text);
