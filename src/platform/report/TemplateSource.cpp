/*
 * Walks the bytes of a template beside the element tree already made from them and records which
 * byte range each tag, attribute and gap came from, so that a writer can copy unchanged pieces
 * verbatim. AttachSource() picks a decoder by the declared encoding, lets Scanner descend through
 * tree and bytes in step, and derives the file's line end, indentation and empty-element style. A
 * disagreement throws Misaligned, which AttachSource() catches; records are hung on the elements
 * last, so a failure leaves none half attached.
 */
#include "platform/report/TemplateSource.h"

#include "platform/report/ReportTemplate.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace Report {

namespace {

// The bytes do not line up with the tree the reader made of them.
struct Misaligned {};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Walks the bytes along the tree the reader made of them. The reader has
// checked that they are well-formed, so this only has to find the pieces.
class Scanner {
public:
    Scanner(const QSharedPointer<const SourceFile> &file, QStringDecoder decoder)
        : file(file), b(file->bytes), decoder(std::move(decoder))
    {
    }

    QSharedPointer<ElementSource> Root(const Element &root, Span &span)
    {
        skipProlog();
        span.from = p;
        auto source = element(root);
        span.to = p;
        return source;
    }

    int pairs = 0, selfClosed = 0; // empty elements written each way

private:
    bool at(const char *text) const { return QByteArrayView(b).sliced(p).startsWith(text); }
    char current() const
    {
        if (p >= b.size()) throw Misaligned();
        return b.at(p);
    }
    void expect(char c)
    {
        if (current() != c) throw Misaligned();
        ++p;
    }
    void skipBlanks()
    {
        while (p < b.size() && isBlank(b.at(p))) ++p;
    }
    void skipPast(const char *marker)
    {
        const qsizetype found = b.indexOf(marker, p);
        if (found < 0) throw Misaligned();
        p = found + qstrlen(marker);
    }
    // A tag's or attribute's name, which must be the one the reader gave.
    void name(const QString &expected)
    {
        const qsizetype from = p;
        while (p < b.size() && !isBlank(b.at(p)) && b.at(p) != '=' && b.at(p) != '>' && b.at(p) != '/') ++p;
        const QByteArrayView bytes = QByteArrayView(b).sliced(from, p - from);
        if (p == from || !sameName(bytes, expected)) throw Misaligned();
    }

    // Names are ASCII but for a rare one, which only then is decoded.
    bool sameName(QByteArrayView bytes, const QString &expected)
    {
        // A non-ASCII name in UTF-8 has more bytes than UTF-16 units, so unequal sizes go on to
        // the decoder instead of failing here.
        bool ascii = bytes.size() == expected.size();
        for (qsizetype i = 0; ascii && i < bytes.size(); ++i) {
            if (uchar(bytes.at(i)) >= 0x80) ascii = false;
            else if (bytes.at(i) != expected.at(i).unicode()) return false;
        }
        return ascii || QString(decoder(bytes)) == expected;
    }

    // Comments, processing instructions and a document type before the root.
    void skipProlog()
    {
        for (;;) {
            // The search for '<' also steps over a byte-order mark, which thus stays in the prolog
            // that the writer copies.
            p = b.indexOf('<', p);
            if (p < 0) throw Misaligned();
            if (at("<?")) skipPast("?>");
            else if (at("<!--")) skipPast("-->");
            else if (at("<!")) skipDocumentType();
            else return;
        }
    }

    // Finds the '>' that ends the declaration and not one inside its internal subset: an entity
    // declaration there ends at depth 1 and is passed over, and quoted strings and comments are
    // jumped whole.
    void skipDocumentType()
    {
        int depth = 0;
        for (++p;; ++p) {
            const char c = current();
            if (c == '"' || c == '\'') {
                p = b.indexOf(c, p + 1);
                if (p < 0) throw Misaligned();
            } else if (at("<!--")) {
                skipPast("-->");
                // Steps back onto the comment's last byte, since the loop's ++p moves on again.
                --p;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth == 0) {
                ++p;
                return;
            }
        }
    }

    QSharedPointer<ElementSource> element(const Element &e)
    {
        auto s = QSharedPointer<ElementSource>::create();
        s->file = file;
        s->open.from = p;
        expect('<');
        name(e.tag);
        s->tag = e.tag;
        s->open.to = p;
        s->attributes.reserve(e.attributes.size());
        startTag(e, *s);
        if (s->SelfClosed()) {
            if (!e.children.isEmpty()) throw Misaligned();
            ++selfClosed;
            return s;
        }
        content(e, *s);
        // Only an element with nothing between its tags counts as a pair; one holding a blank or a
        // comment does not.
        if (e.children.isEmpty() && s->gaps.first().from == s->gaps.first().to) ++pairs;
        return s;
    }

    void startTag(const Element &e, ElementSource &s)
    {
        for (;;) {
            // Blanks belong to the piece that follows them, an attribute or the tag's close. An
            // attribute's closing quote falls in no span and is kept as a.quote.
            const qsizetype lead = p;
            skipBlanks();
            if (current() == '/' || current() == '>') {
                const bool selfClosed = current() == '/';
                p += selfClosed ? 1 : 0;
                expect('>');
                s.close = {lead, p};
                if (!selfClosed) s.gaps.append({p, p}); // filled in by the content
                break;
            }
            const qsizetype index = s.attributes.size();
            // Attributes must come in the tree's order; p == lead means that no blank separates
            // this one from what precedes it.
            if (p == lead || index >= e.attributes.size()) throw Misaligned();
            ElementSource::Attribute a;
            a.name = e.attributes.at(index).first;
            a.value = e.attributes.at(index).second;
            name(a.name);
            skipBlanks();
            expect('=');
            skipBlanks();
            a.quote = current();
            if (a.quote != '"' && a.quote != '\'') throw Misaligned();
            ++p;
            a.lead = {lead, p};
            const qsizetype valueEnd = b.indexOf(a.quote, p);
            if (valueEnd < 0) throw Misaligned();
            a.raw = {p, valueEnd};
            p = valueEnd + 1;
            s.attributes.append(a);
        }
        if (s.attributes.size() != e.attributes.size()) throw Misaligned();
        s.text = e.text;
    }

    // Children with what lies between them (blanks, comments, text), up to and with the end tag.
    void content(const Element &e, ElementSource &s)
    {
        s.gaps.clear();
        s.gaps.reserve(e.children.size() + 1);
        s.children.reserve(e.children.size());
        // The gap starts where the previous child ended and stays open across comments, CDATA and
        // processing instructions, so these are copied with the blanks before the next child. One
        // child therefore gives two gaps, before it and before the end tag.
        qsizetype gap = p;
        for (;;) {
            p = b.indexOf('<', p);
            if (p < 0) throw Misaligned();
            if (at("<!--")) {
                skipPast("-->");
            } else if (at("<![CDATA[")) {
                skipPast("]]>");
            } else if (at("<?")) {
                skipPast("?>");
            } else if (at("</")) {
                s.gaps.append({gap, p});
                s.end.from = p;
                skipPast(">");
                s.end.to = p;
                // An entity that expanded to elements gives the tree more children than the bytes
                // show, which this count catches.
                if (s.children.size() != e.children.size()) throw Misaligned();
                return;
            } else {
                s.gaps.append({gap, p});
                if (s.children.size() >= e.children.size()) throw Misaligned();
                s.children.append(element(e.children.at(s.children.size())));
                gap = p;
            }
        }
    }

    QSharedPointer<const SourceFile> file;
    const QByteArray &b;
    QStringDecoder decoder;
    qsizetype p = 0;
};

QByteArray newlineOf(const QByteArray &bytes)
{
    // The first line feed decides for the whole file; lone carriage returns count only where there
    // is no line feed.
    const qsizetype lf = bytes.indexOf('\n');
    if (lf > 0 && bytes.at(lf - 1) == '\r') return "\r\n";
    if (lf < 0 && bytes.contains('\r')) return "\r";
    return "\n";
}

}

QByteArray IndentationIn(QByteArrayView gap)
{
    const qsizetype lineEnd = std::max(gap.lastIndexOf('\n'), gap.lastIndexOf('\r'));
    // Without a line end lineEnd is -1 and the entire gap is tested. Anything but blanks on the
    // last line gives an empty indentation.
    const QByteArrayView tail = gap.sliced(lineEnd + 1);
    for (const char c : tail)
        if (!isBlank(c)) return {};
    return tail.toByteArray();
}

namespace {

QByteArray declaredEncoding(const QByteArray &bytes)
{
    // Latin-1 maps each byte to one character, so a UTF-8 byte-order mark can be matched as three.
    // A file with no declaration gives the same empty result as UTF-8.
    static const QRegularExpression declared(QStringLiteral("^(?:\\x{EF}\\x{BB}\\x{BF})?<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([^\"']+)"));
    const QString encoding = declared.match(QString::fromLatin1(bytes.left(200))).captured(1).toLower();
    return encoding == QLatin1StringView("utf-8") || encoding == QLatin1StringView("utf8") ? QByteArray() : encoding.toLatin1();
}

// UTF-16 and UTF-32 files: markup is not found byte by byte there.
bool asciiCompatible(const QByteArray &bytes)
{
    // A zero among the first four bytes reveals UTF-16 or UTF-32 without a byte-order mark, where
    // '<' takes two or four bytes.
    return !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && !bytes.left(4).contains('\0');
}

void attach(Element &e, const QSharedPointer<const ElementSource> &s)
{
    // The child indexes agree because the scanner refused any element whose number of children
    // differed.
    e.source = s;
    for (qsizetype i = 0; i < e.children.size(); ++i) attach(e.children[i], s->children.at(i));
}

}

void AttachSource(Element &root, const QByteArray &bytes)
{
    if (!asciiCompatible(bytes)) return;
    auto file = QSharedPointer<SourceFile>::create();
    file->bytes = bytes;
    file->encoding = declaredEncoding(bytes);
    QStringDecoder decoder = file->encoding.isEmpty() ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder(file->encoding.constData());
    if (!decoder.isValid()) return;
    Scanner scanner(file, std::move(decoder));
    QSharedPointer<ElementSource> source;
    try {
        source = scanner.Root(root, file->root);
    } catch (const Misaligned &) {
        return;
    }
    // The records already point at this SourceFile, so what is set from here on reaches them all.
    file->newline = newlineOf(bytes);
    // The indentation of the root's first child is taken as one level for the file.
    if (!source->children.isEmpty()) file->indent = IndentationIn(file->Bytes(source->gaps.first()));
    // A tie, as in a file without empty elements, selects the self-closed form.
    file->emptyAsPair = scanner.pairs > scanner.selfClosed;
    attach(root, source);
}

}
