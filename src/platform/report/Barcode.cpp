#include "platform/report/Barcode.h"

#include <QPainter>
#include <qrencode.h>

namespace Report {

namespace {

// Bar, space, bar, space, bar, space widths of the 107 symbols; the stop has a last bar of its own.
const char *const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
constexpr int kStartB = 104, kStartC = 105, kStop = 106;

// Code 39: the characters in the order of their check values, and their nine elements (1 wide).
const QString kCode39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
const char *const kCode39[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101", "100100100",
    "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000", "000001101", "100001100",
    "001001100", "000011100", "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111",
    "100000110", "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100",
};

void appendWidths(QList<int> &modules, const char *pattern)
{
    for (const char *c = pattern; *c; ++c) modules << (*c - '0');
}

std::optional<QList<int>> code128(const QString &text)
{
    if (text.isEmpty()) return std::nullopt;
    bool digits = text.size() % 2 == 0;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126) return std::nullopt;
        digits = digits && c.isDigit();
    }
    QList<int> values{digits ? kStartC : kStartB};
    if (digits)
        for (qsizetype i = 0; i < text.size(); i += 2) values << text.mid(i, 2).toInt();
    else
        for (const QChar c : text) values << c.unicode() - 32;
    int sum = values.first();
    for (qsizetype i = 1; i < values.size(); ++i) sum += int(i) * values.at(i);
    values << sum % 103 << kStop;
    QList<int> modules;
    for (const int v : values) appendWidths(modules, kCode128[v]);
    return modules;
}

std::optional<QList<int>> code39(const QString &text, bool checksum)
{
    QString body = text.toUpper();
    if (body.isEmpty()) return std::nullopt;
    int sum = 0;
    for (const QChar c : body) {
        const qsizetype value = kCode39Characters.indexOf(c);
        if (value < 0 || c == u'*') return std::nullopt;
        sum += int(value);
    }
    if (checksum) body += kCode39Characters.at(sum % 43);
    QList<int> modules;
    for (const QChar c : u'*' + body + u'*') {
        if (!modules.isEmpty()) modules << 1; // the narrow gap between characters
        for (const char *e = kCode39[kCode39Characters.indexOf(c)]; *e; ++e) modules << (*e == '1' ? 3 : 1);
    }
    return modules;
}

}

std::optional<Symbology> SymbologyOf(const QString &barType)
{
    const QString t = barType.toLower();
    if (t.startsWith(QLatin1StringView("bccode128")) || t.isEmpty()) return Symbology::Code128;
    if (t.startsWith(QLatin1StringView("bccode39"))) return Symbology::Code39;
    if (t == QLatin1StringView("bccodeqr") || t == QLatin1StringView("bcqr")) return Symbology::QR;
    return std::nullopt;
}

std::optional<QList<int>> LinearModules(Symbology code, const QString &text, bool checksum)
{
    if (code == Symbology::Code128) return code128(text);
    if (code == Symbology::Code39) return code39(text, checksum);
    return std::nullopt;
}

std::optional<QList<QList<bool>>> QrModules(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return std::nullopt;
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code) return std::nullopt;
    QList<QList<bool>> rows;
    for (int y = 0; y < code->width; ++y) {
        QList<bool> row;
        for (int x = 0; x < code->width; ++x) row << bool(code->data[y * code->width + x] & 1);
        rows << row;
    }
    QRcode_free(code);
    return rows;
}

bool CanEncode(const BarcodeStyle &style, const QString &text)
{
    const auto code = SymbologyOf(style.type);
    if (!code) return false;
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
            const double module = std::min(rect.width(), rect.height()) / double(rows->size());
            for (qsizetype y = 0; y < rows->size(); ++y)
                for (qsizetype x = 0; x < rows->size(); ++x)
                    if (rows->at(y).at(x)) painter.drawRect(QRectF(rect.left() + x * module, rect.top() + y * module, module, module));
            caption = QRectF();
        }
    } else if (const auto modules = LinearModules(*code, text, style.checksum)) {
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
