/*
 * Rewrites the glyph-to-character tables of a finished PDF by appending to it. PdfObjects indexes
 * the file through its cross-reference table; pageOrder and textObjects then list the glyph runs
 * page by page, and WithDrawnText walks them in step with the log, gathering one table per font.
 * Only after the runs have matched are the new tables, a cross-reference section for them and a
 * trailer put behind the original bytes.
 */
#include "platform/report/PdfTextLayer.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <optional>
#include <zlib.h>

namespace Report {

namespace {

// The objects of a PDF as Qt writes it: one cross-reference table, plain dictionaries.
class PdfObjects {
public:
    // An early return leaves the trailer empty, which WithDrawnText takes as a file it cannot
    // update.
    explicit PdfObjects(const QByteArray &pdf) : pdf(pdf)
    {
        const qsizetype at = pdf.lastIndexOf("startxref");
        if (at < 0) return;
        xref = pdf.mid(at + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
        qsizetype pos = xref;
        if (!pdf.mid(pos, 4).startsWith("xref")) return;
        pos = pdf.indexOf('\n', pos) + 1;
        // Each section opens with its first object number and a count, as in `0 12`, followed by
        // entries of 20 bytes: a ten-digit offset, a generation and, at byte 17, `n` for an object
        // in use.
        while (pos > 0 && pos < pdf.size() && QChar(pdf.at(pos)).isDigit()) {
            const qsizetype end = pdf.indexOf('\n', pos);
            const QList<QByteArray> section = pdf.mid(pos, end - pos).trimmed().split(' ');
            if (section.size() != 2) return;
            const int first = section.at(0).toInt(), count = section.at(1).toInt();
            pos = end + 1;
            for (int i = 0; i < count; ++i, pos += 20)
                if (pdf.at(pos + 17) == 'n') offsets.insert(first + i, pdf.mid(pos, 10).toLongLong());
        }
        trailer = pdf.mid(pos, at - pos);
    }

    // The object's dictionary or value, without its stream.
    QByteArray Value(int number) const
    {
        // A number missing from the table has bounds 0 and 0, so its value is empty and lookups in
        // it find nothing.
        const auto [start, end] = bounds(number);
        const qsizetype stream = pdf.indexOf("stream", start);
        return pdf.mid(start, (stream >= 0 && stream < end ? stream : end) - start);
    }

    // The object's stream, inflated when it is compressed.
    std::optional<QByteArray> Stream(int number) const
    {
        const QByteArray dictionary = Value(number);
        const auto length = Reference(dictionary, "/Length");
        // The length may sit in an object of its own. The reference is tried first, so that the 7
        // of `7 0 R` is not taken for a size; a missing length becomes -1 and is refused below.
        qsizetype size = length ? Value(*length).trimmed().toLongLong() : Number(dictionary, "/Length").value_or(-1);
        // Value stops right before the word `stream`, whose six letters are skipped here, then the
        // line end after it.
        qsizetype start = bounds(number).first + dictionary.size() + 6;
        if (pdf.at(start) == '\r') ++start;
        if (pdf.at(start) == '\n') ++start;
        if (size < 0 || start + size > pdf.size()) return std::nullopt;
        const QByteArray data = pdf.mid(start, size);
        return dictionary.contains("/FlateDecode") ? inflate(data) : data;
    }

    // The whitespace demanded after the key keeps `/Length` from matching `/Length1`. Only
    // references of generation 0 are recognised.
    static std::optional<int> Reference(const QByteArray &dictionary, const char *key)
    {
        const QRegularExpression re(QRegularExpression::escape(QLatin1StringView(key)) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
        const auto m = re.match(QString::fromLatin1(dictionary));
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    }

    static std::optional<qsizetype> Number(const QByteArray &dictionary, const char *key)
    {
        const QRegularExpression re(QRegularExpression::escape(QLatin1StringView(key)) + QStringLiteral("\\s+(\\d+)(?!\\s+\\d+\\s+R)"));
        const auto m = re.match(QString::fromLatin1(dictionary));
        return m.hasMatch() ? std::optional<qsizetype>(m.captured(1).toLongLong()) : std::nullopt;
    }

    QList<int> Numbers() const { return offsets.keys(); }

    // Held by reference: the bytes must outlive this object.
    const QByteArray &pdf;
    QMap<int, qsizetype> offsets;
    qsizetype xref = -1;
    QByteArray trailer;

private:
    std::pair<qsizetype, qsizetype> bounds(int number) const
    {
        const qsizetype at = offsets.value(number, -1);
        if (at < 0) return {0, 0};
        const qsizetype start = pdf.indexOf("obj", at) + 3;
        const qsizetype end = pdf.indexOf("endobj", start);
        return {start, end < 0 ? pdf.size() : end};
    }

    static std::optional<QByteArray> inflate(const QByteArray &data)
    {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) return std::nullopt;
        QByteArray out;
        char buffer[65536];
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        z.avail_in = uInt(data.size());
        int result = Z_OK;
        // Data that ends early stops the loop with an error code instead of Z_STREAM_END, and the
        // result is none, not the part inflated so far.
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            result = ::inflate(&z, Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        }
        inflateEnd(&z);
        return result == Z_STREAM_END ? std::optional<QByteArray>(out) : std::nullopt;
    }
};

// A text object's glyphs: its font's object number and the glyphs in order.
struct TextObject {
    int font = -1;
    QList<quint16> glyphs;
};

// Qt writes one text object for each run drawn: a font, then each glyph as
// <XXXX> Tj. A marked span inside (a synthesized bold face's second pass) holds
// no text of its own.
QList<TextObject> textObjects(const QByteArray &content)
{
    // `BT /F7 12 Tf <0024> Tj <0025> Tj ET` gives one object with font 7 and the glyphs 0x24 and
    // 0x25.
    static const QRegularExpression token(QStringLiteral("\\bBT\\b|\\bET\\b|\\bBDC\\b|\\bEMC\\b|/F(\\d+)\\s+[-\\d.]+\\s+Tf|<([0-9A-Fa-f]{4})>\\s*Tj"));
    QList<TextObject> objects;
    int span = 0;
    bool inText = false;
    for (const QRegularExpressionMatch &m : token.globalMatch(QString::fromLatin1(content))) {
        const QStringView t = m.capturedView(0);
        if (t == u"BT") {
            objects.append(TextObject{});
            inText = true;
        } else if (t == u"ET") {
            inText = false;
        } else if (t == u"BDC") {
            ++span;
        } else if (t == u"EMC") {
            // An EMC may close a span that no BDC opened; a count below 0 would drop the glyphs
            // after it, which are taken only at 0.
            span = std::max(0, span - 1);
        } else if (inText && !m.capturedView(1).isEmpty()) {
            objects.last().font = m.capturedView(1).toInt();
        } else if (inText && span == 0 && !m.capturedView(2).isEmpty()) {
            objects.last().glyphs << m.capturedView(2).toUShort(nullptr, 16);
        }
    }
    // MemoText::Runs leaves out empty runs as well; an empty object kept here would take up
    // another run's place in the log.
    objects.removeIf([](const TextObject &o) { return o.glyphs.isEmpty(); });
    return objects;
}

// Follows the trailer's /Root to the catalog and its /Pages to the page tree, whose /Kids are
// taken as the pages in order. A kid without /Contents makes WithDrawnText return its input.
QList<int> pageOrder(const PdfObjects &objects)
{
    const std::optional<int> root = PdfObjects::Reference(objects.trailer, "/Root");
    const std::optional<int> pages = root ? PdfObjects::Reference(objects.Value(*root), "/Pages") : std::nullopt;
    if (!pages) return {};
    const QByteArray tree = objects.Value(*pages);
    const qsizetype kids = tree.indexOf("/Kids");
    const QByteArray list = tree.mid(tree.indexOf('[', kids) + 1, tree.indexOf(']', kids) - tree.indexOf('[', kids) - 1);
    QList<int> order;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (const QRegularExpressionMatch &m : ref.globalMatch(QString::fromLatin1(list))) order << m.captured(1).toInt();
    return order;
}

// A glyph or UTF-16 code unit as a CMap writes it.
QByteArray hex(quint16 code)
{
    return QByteArray::number(code, 16).rightJustified(4, '0').toUpper();
}

// A ligature gives several units for one glyph, `fi` becoming 00660069; a character beyond U+FFFF
// gives its surrogate pair.
QByteArray hex(const QString &characters)
{
    QByteArray h;
    for (const QChar c : characters) h += hex(c.unicode());
    return h;
}

QByteArray toUnicode(const QMap<quint16, QString> &characters)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const QList<quint16> glyphs = characters.keys();
    // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100, 100
    // and 50.
    for (qsizetype at = 0; at < glyphs.size(); at += 100) {
        const qsizetype count = std::min<qsizetype>(100, glyphs.size() - at);
        cmap += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = at; i < at + count; ++i)
            cmap += '<' + hex(glyphs.at(i)) + "> <" + hex(characters.value(glyphs.at(i))) + ">\n";
        cmap += "endbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}

QByteArray WithDrawnText(const QByteArray &pdf, const GlyphLog &glyphs)
{
    const PdfObjects objects(pdf);
    if (objects.offsets.isEmpty() || objects.trailer.isEmpty()) return pdf;
    // Each font's glyphs and what they stand for, the first drawing of a glyph deciding.
    QHash<int, QMap<quint16, QString>> characters;
    // Counts on across pages, since the log is not divided by page.
    qsizetype run = 0;
    for (const int page : pageOrder(objects)) {
        const std::optional<int> contents = PdfObjects::Reference(objects.Value(page), "/Contents");
        const std::optional<QByteArray> content = contents ? objects.Stream(*contents) : std::nullopt;
        if (!content) return pdf;
        for (const TextObject &text : textObjects(*content)) {
            if (run >= glyphs.size() || glyphs.at(run).size() != text.glyphs.size() || text.font < 0) return pdf;
            QMap<quint16, QString> &font = characters[text.font];
            for (qsizetype i = 0; i < text.glyphs.size(); ++i)
                if (!font.contains(text.glyphs.at(i))) font.insert(text.glyphs.at(i), glyphs.at(run).at(i));
            ++run;
        }
    }
    if (run != glyphs.size()) return pdf;

    QByteArray update = "\n";
    QMap<int, qsizetype> written;
    for (auto it = characters.cbegin(); it != characters.cend(); ++it) {
        const std::optional<int> table = PdfObjects::Reference(objects.Value(it.key()), "/ToUnicode");
        if (!table) return pdf;
        const QByteArray cmap = toUnicode(it.value());
        // Taken before the object is appended, so that it is the object's offset in the finished
        // file: after 5000 bytes and the newline, the first object starts at 5001.
        written.insert(*table, pdf.size() + update.size());
        update += QByteArray::number(*table) + " 0 obj\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap
                + "\nendstream\nendobj\n";
    }
    const qsizetype xref = pdf.size() + update.size();
    update += "xref\n";
    // Each object gets a section of its own, so the numbers need not be consecutive. An entry must
    // be exactly 20 bytes, hence the padding and the space before the newline.
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        update += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
    // The old entries are kept: no object number is new, so /Size still holds. /Prev leads a
    // reader to the old table for the objects not rewritten.
    QByteArray trailer = objects.trailer.trimmed();
    trailer.replace("trailer", "");
    trailer = trailer.trimmed();
    trailer.chop(2); // ">>"
    update += "trailer\n" + trailer + "/Prev " + QByteArray::number(objects.xref) + "\n>>\nstartxref\n" + QByteArray::number(xref)
            + "\n%%EOF\n";
    return pdf + update;
}

}
