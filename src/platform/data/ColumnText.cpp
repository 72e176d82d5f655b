/*
 * Turns column values into text, doubles without an exponent.
 */
#include "platform/data/ColumnText.h"

#include <QLocale>
#include <cmath>

QString PlainDecimal(double value)
{
    // The bound keeps the cast within qint64; larger values and infinity take the line below.
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18) return QString::number(qint64(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString ColumnText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    // A null double would otherwise read as "0".
    case QMetaType::Float: return value.isNull() ? QString() : PlainDecimal(value.toDouble());
    default: return value.toString();
    }
}
