#pragma once

#include "controls/TextLimit.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The edits bound to text columns of the plug-in's own tables take at most
// what their column holds: the size the table declares, or the smaller one
// the driver reports (a hospital's table may be narrower), counted in
// characters for the CHAR columns and in bytes of the connection's character
// set otherwise. Line edits, editable combos and the memo are limited as the
// user types; before a save, every value (a stored legacy text or a proposal
// too) is measured, and one that does not fit stops the save at its field.
namespace ColumnLimits {

struct Field {
    QWidget *control;
    const char *column;
    const char *caption; // names the field to the doctor
};

void Limit(const QString &table, const QList<Field> &fields);

struct Overflow {
    const Field *field = nullptr; // nullptr: everything fits
    TextLimit::Size size{};
    QString message;
};
// The first field whose value, as the save would write it, does not fit its column.
Overflow FirstOverflow(const QString &table, const QList<Field> &fields,
                       const std::function<QString(const QString &column)> &value);
// The focus on the field, the part beyond what its column holds selected.
void Select(const Overflow &overflow);

}
