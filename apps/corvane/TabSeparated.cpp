/*
 * Cleans a copy of each field, one blank per character, so "\r\n" becomes two blanks.
 */
#include "TabSeparated.h"

#include <cstdio>

void PrintTabSeparated(const QStringList &fields)
{
    QStringList plain;
    for (QString field : fields) plain << field.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    std::printf("%s\n", plain.join(u'\t').toUtf8().constData());
}
