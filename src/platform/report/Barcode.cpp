/*
 * Draws bar codes with a QPainter, as a square of QR modules or as bars of varying width. The type
 * name is first resolved to a symbology, which picks one of the two encoders; an unknown name or a
 * text that won't encode gives an empty optional. The check and the drawing use the same encoders,
 * so they agree on what can be printed.
 */
#include "platform/report/Barcode.h"

#include <QPainter>
#include <qrencode.h>

namespace Report {

std::optional<Symbology> SymbologyOf(const QString &barType)
{
    // Names match in any case. Code 128 goes by prefix, so its variants share one symbology, while
    // the other names must match whole.
    const QString t = barType.toLower();
    if (t.startsWith(QLatin1StringView("bccode128")) || t.isEmpty()) return Symbology::Code128;
    static const QList<std::pair<const char *, Symbology>> named = {
        {"bccode39", Symbology::Code39},    {"bccode39extended", Symbology::Code39Extended},
        {"bccode93", Symbology::Code93},    {"bccode93extended", Symbology::Code93Extended},
        {"bccode_2_5_interleaved", Symbology::Interleaved2of5},
        {"bccodecodabar", Symbology::Codabar}, {"bccodeean13", Symbology::EAN13},
        {"bccodeean8", Symbology::EAN8},    {"bccodeupc_a", Symbology::UPCA},
        {"bccodeqr", Symbology::QR},        {"bcqr", Symbology::QR},
    };
    for (const auto &[name, code] : named)
        if (t == QLatin1StringView(name)) return code;
    return std::nullopt;
}

std::optional<QList<QList<bool>>> QrModules(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return std::nullopt;
    // Version 0 lets the library pick the smallest symbol that holds the text.
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code) return std::nullopt;
    QList<QList<bool>> rows;
    for (int y = 0; y < code->width; ++y) {
        QList<bool> row;
        // The lowest bit of a module's byte is its colour, 1 for dark; the other bits are flags
        // and are masked off.
        for (int x = 0; x < code->width; ++x) row << bool(code->data[y * code->width + x] & 1);
        rows << row;
    }
    QRcode_free(code);
    return rows;
}

QString BarcodeCaption(const BarcodeStyle &style, const QString &text)
{
    const auto code = SymbologyOf(style.type);
    return code ? ShownText(*code, text) : text;
}

bool CanEncode(const BarcodeStyle &style, const QString &text)
{
    const auto code = SymbologyOf(style.type);
    if (!code) return false;
    // Encodes in full and drops the result, so asking costs as much as encoding for a drawing.
    return *code == Symbology::QR ? QrModules(text).has_value() : LinearModules(*code, text, style.checksum).has_value();
}

std::optional<QRectF> DrawBarcode(QPainter &painter, const BarcodeStyle &style, const QString &text, const QRectF &rect,
                                  double textHeight)
{
    const auto code = SymbologyOf(style.type);
    if (!code) return std::nullopt;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    std::optional<QRectF> caption;
    if (*code == Symbology::QR) {
        if (const auto rows = QrModules(text)) {
            // The shorter side sets the module size and the code sits at the top left: 21 modules
            // in 105 by 60 are 60 / 21, about 2.86 each.
            const double module = std::min(rect.width(), rect.height()) / double(rows->size());
            for (qsizetype y = 0; y < rows->size(); ++y)
                for (qsizetype x = 0; x < rows->size(); ++x)
                    if (rows->at(y).at(x)) painter.drawRect(QRectF(rect.left() + x * module, rect.top() + y * module, module, module));
            // An empty rectangle means drawn without a caption strip, unlike the empty optional of
            // a failure.
            caption = QRectF();
        }
    } else if (const auto modules = LinearModules(*code, text, style.checksum)) {
        // The widths alternate bar and space, starting with a bar, and are stretched to the full
        // width: 2, 1, 1 across 40 units gives a module of 10, with bars at 0 to 20 and 30 to 40.
        int total = 0;
        for (const int m : *modules) total += m;
        const double kept = style.showText ? textHeight : 0;
        const double module = rect.width() / total, barHeight = std::max(1.0, rect.height() - kept);
        double x = rect.left();
        for (qsizetype i = 0; i < modules->size(); ++i) {
            if (i % 2 == 0) painter.drawRect(QRectF(x, rect.top(), modules->at(i) * module, barHeight));
            x += modules->at(i) * module;
        }
        caption = style.showText ? QRectF(rect.left(), rect.top() + barHeight, rect.width(), kept) : QRectF();
    }
    painter.restore();
    return caption;
}

}
