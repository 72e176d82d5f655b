#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace Report {

// The linear codes drawn, and QR.
// The Extended kinds carry all of ASCII, a character as one or two of theirs.
enum class Symbology { Code128, Code39, Code39Extended, Code93, Code93Extended, Interleaved2of5, Codabar, EAN13, EAN8, UPCA, QR };

// The widths of a linear code's bars and spaces, from the first bar, in
// narrow modules; none when the text holds a character the code cannot carry
// (or, for EAN and UPC, a wrong count of digits or a wrong check digit).
// `checksum`: Code 39's and Interleaved 2 of 5's optional check character.
std::optional<QList<int>> LinearModules(Symbology code, const QString &text, bool checksum);
// The text printed under a linear code: EAN's and UPC's digits with their check digit, else the text.
QString ShownText(Symbology code, const QString &text);

}
