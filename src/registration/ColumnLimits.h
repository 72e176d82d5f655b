#pragma once

#include <QList>
#include <QString>
#include <utility>

class QWidget;

// The edits bound to text columns of the plug-in's own tables take at most
// what their column holds: the size the table declares, or the smaller one
// the driver reports (a hospital's table may be narrower), counted in
// characters for the CHAR columns and in bytes of the connection's character
// set otherwise. Line edits, editable combos and the memo are limited.
namespace ColumnLimits {

void Limit(const QString &table, const QList<std::pair<QWidget *, const char *>> &controls);

}
