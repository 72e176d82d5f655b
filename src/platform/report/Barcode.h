#pragma once

#include "platform/report/LinearCodes.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace Report {

// How a bar code object prints (BarType, CalcCheckSum, ShowText).
struct BarcodeStyle {
    QString type = QStringLiteral("bcCode128");
    bool checksum = true;               // Code 39's optional check character
    bool showText = true;
};

// The symbology a BarType names; none for one not drawn.
std::optional<Symbology> SymbologyOf(const QString &barType);
// The dark modules of a QR code of the text (UTF-8), row by row, side by side; none when it does not fit.
std::optional<QList<QList<bool>>> QrModules(const QString &text);

// The text printed under a linear code of the style.
QString BarcodeCaption(const BarcodeStyle &style, const QString &text);
// True when the style's code can carry the text.
bool CanEncode(const BarcodeStyle &style, const QString &text);

// Draws the code of the text into the rectangle (device units), keeping a strip
// of the height given at the foot of a linear code for its text when asked: that
// strip (empty when none is kept); none when the text cannot be encoded.
std::optional<QRectF> DrawBarcode(QPainter &painter, const BarcodeStyle &style, const QString &text, const QRectF &rect,
                                  double textHeight);

}
