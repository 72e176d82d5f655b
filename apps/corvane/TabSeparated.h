#pragma once

#include <QStringList>

// Prints the fields as one line of standard output, separated by tabs. A tab
// or line break inside a field (a name typed so) becomes a blank, so that
// every line stays one record.
void PrintTabSeparated(const QStringList &fields);
