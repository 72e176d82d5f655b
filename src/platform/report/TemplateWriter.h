#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>

namespace Report {

// The template file of an element tree: every element and attribute in the
// order held, values escaped as the format writes them ("&#34;", "&#13;&#10;").
QByteArray SerializeTemplate(const Element &root);

// Writes the tree to the file whole or not at all: a failure leaves the file as
// it was, a link stays a link, a target that is not a regular file (a device, a
// pipe) is refused. Throws ReportError saying why.
void WriteTemplate(const Element &root, const QString &fileName);

// A number as the designer writes it: a decimal point, at most eight decimals, no trailing zeros.
QString FormatNumber(double value);

}
