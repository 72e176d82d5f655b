#pragma once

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

// The symbologies drawn: Code 128, Code 39 and QR.
enum class Symbology { Code128, Code39, QR };
std::optional<Symbology> SymbologyOf(const QString &barType);

// The widths of a linear code's bars and spaces, from the first bar, in
// narrow modules; none when the text holds a character the code cannot carry.
std::optional<QList<int>> LinearModules(Symbology code, const QString &text, bool checksum);
// The dark modules of a QR code of the text (UTF-8), row by row, side by side; none when it does not fit.
std::optional<QList<QList<bool>>> QrModules(const QString &text);

// True when the style's code can carry the text.
bool CanEncode(const BarcodeStyle &style, const QString &text);

// Draws the code of the text into the rectangle (device units), keeping a strip
// of the height given at the foot of a linear code for its text when asked: that
// strip (empty when none is kept); none when the text cannot be encoded.
std::optional<QRectF> DrawBarcode(QPainter &painter, const BarcodeStyle &style, const QString &text, const QRectF &rect,
                                  double textHeight);

}
