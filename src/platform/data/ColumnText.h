#pragma once

#include <QString>
#include <QVariant>

// A whole number in the shortest decimal form, any other in plain decimals:
// 7431837.0 is "7431837", never "7.431837e+06".
QString PlainDecimal(double value);

// A column value as text, a number in plain decimal form whatever type the
// driver gives it (a double 1000000 is "1000000", never "1e+06").
QString ColumnText(const QVariant &value);
