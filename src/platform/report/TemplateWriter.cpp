#include "platform/report/TemplateWriter.h"

#include "platform/files/PendingFile.h"
#include "platform/report/TemplateReader.h"

#include <QStringEncoder>
#include <functional>
#include <optional>
#include <cmath>

namespace Report {

namespace {

// Quotes, markup characters and the control characters that attribute
// normalisation would otherwise turn into blanks.
QString escaped(const QString &value, char quote)
{
    const bool attribute = quote != 0;
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1StringView("&amp;"); break;
        case '<': out += QLatin1StringView("&lt;"); break;
        case '>': out += QLatin1StringView("&gt;"); break;
        case '"': out += attribute ? QLatin1StringView("&#34;") : QLatin1StringView("\""); break;
        case '\'': out += quote == '\'' ? QLatin1StringView("&#39;") : QLatin1StringView("'"); break;
        case '\r': out += QLatin1StringView("&#13;"); break;
        case '\n': out += attribute ? QLatin1StringView("&#10;") : QLatin1StringView("\n"); break;
        case '\t': out += attribute ? QLatin1StringView("&#9;") : QLatin1StringView("\t"); break;
        default: out += c;
        }
    }
    return out;
}

// Pairs what a tree holds now with the pieces read, each piece once. It tries
// the piece after the last one taken first, so a list in its order pairs in linear time.
class Matcher {
public:
    explicit Matcher(qsizetype pieces) : used(pieces) {}

    // The piece taken; -1 when none is left that matches.
    qsizetype Take(const std::function<bool(qsizetype)> &matches)
    {
        qsizetype i = next;
        if (i >= used.size() || used.at(i) || !matches(i))
            for (i = 0; i < used.size() && (used.at(i) || !matches(i));) ++i;
        if (i == used.size()) return -1;
        used[i] = true;
        next = i + 1;
        return i;
    }

private:
    QList<bool> used;
    qsizetype next = 0;
};

const SourceFile &freshFile()
{
    static const SourceFile fresh;
    return fresh;
}

// Writes a tree back into the file it was read from: the bytes of every
// piece as read, where the piece is; what changed or was added in the file's
// own line ends, indentation, empty elements and encoding.
class Writer {
public:
    explicit Writer(const Element &root)
        : source(root.source ? root.source->file.data() : nullptr), file(source ? *source : freshFile())
    {
        if (!file.encoding.isEmpty()) encoder.emplace(file.encoding.constData());
    }

    QByteArray Write(const Element &root)
    {
        if (!sourceOf(root)) {
            out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
            element(root, {});
            out += '\n';
            return out;
        }
        out = file.Bytes({0, file.root.from}).toByteArray();
        element(root, {});
        out.append(file.Bytes({file.root.to, file.bytes.size()}));
        return out;
    }

private:
    // The element's source, when it was read from this file as the tag it still is.
    const ElementSource *sourceOf(const Element &e) const
    {
        return source && e.source && e.source->file.data() == source && e.source->tag == e.tag ? e.source.data() : nullptr;
    }

    // In the file's encoding; a character it cannot hold as a character reference.
    QByteArray encoded(const QString &text)
    {
        if (!encoder) return text.toUtf8();
        QByteArray bytes = (*encoder)(text);
        if (!encoder->hasError()) return bytes;
        bytes.clear();
        for (const uint c : text.toUcs4()) {
            QStringEncoder one(file.encoding.constData());
            const QByteArray b = one(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
            bytes += one.hasError() ? QByteArray("&#") + QByteArray::number(c) + ';' : b;
        }
        encoder.emplace(file.encoding.constData());
        return bytes;
    }

    void element(const Element &e, const QByteArray &indent)
    {
        const ElementSource *s = sourceOf(e);
        startTag(e, s);
        const bool empty = e.children.isEmpty() && e.text.isEmpty();
        if (s && !s->SelfClosed() && s->text == e.text && (!s->children.isEmpty() || empty)) {
            out.append(file.Bytes(s->close));
            childrenAsRead(e, *s);
            out.append(file.Bytes(s->end));
        } else if (empty && (!s || s->SelfClosed())) {
            if (s) out.append(file.Bytes(s->close));
            else out += file.emptyAsPair ? "></" + encoded(e.tag) + '>' : QByteArray("/>");
        } else {
            // The content is new: its text changed, or it had none as read.
            if (s) out.append(file.Bytes(s->close).chopped(s->SelfClosed() ? 2 : 1));
            out += '>' + encoded(escaped(e.text, 0));
            const QByteArray childIndent = indent + file.indent;
            for (const Element &child : e.children) {
                out += file.newline + childIndent;
                element(child, childIndent);
            }
            if (!e.children.isEmpty()) out += file.newline + indent;
            out += "</" + encoded(e.tag) + '>';
        }
    }

    // Each attribute as read where its value is; a changed value in its own quotes; a new one at the end.
    void startTag(const Element &e, const ElementSource *s)
    {
        out += s ? file.Bytes(s->open).toByteArray() : '<' + encoded(e.tag);
        Matcher match(s ? s->attributes.size() : 0);
        for (const auto &[name, value] : e.attributes) {
            const qsizetype i = match.Take([&](qsizetype i) { return s->attributes.at(i).name == name; });
            if (i < 0) {
                out += ' ' + encoded(name) + "=\"" + encoded(escaped(value, '"')) + '"';
                continue;
            }
            const ElementSource::Attribute &a = s->attributes.at(i);
            out.append(file.Bytes(a.lead));
            out += value == a.value ? file.Bytes(a.raw).toByteArray() : encoded(escaped(value, a.quote));
            out += a.quote;
        }
    }

    // Children that were there with what stood before each; others at the first one's indentation.
    void childrenAsRead(const Element &e, const ElementSource &s)
    {
        Matcher match(s.children.size());
        for (const Element &child : e.children) {
            const qsizetype i = sourceOf(child) ? match.Take([&](qsizetype i) { return s.children.at(i) == child.source; }) : -1;
            const QByteArray gap = i >= 0 ? file.Bytes(s.gaps.at(i)).toByteArray() : file.newline + IndentationIn(file.Bytes(s.gaps.first()));
            out += gap;
            element(child, IndentationIn(gap));
        }
        out.append(file.Bytes(s.gaps.last()));
    }

    const SourceFile *source;
    const SourceFile &file;
    std::optional<QStringEncoder> encoder;
    QByteArray out;
};

}

QByteArray SerializeTemplate(const Element &root)
{
    return Writer(root).Write(root);
}

void WriteTemplate(const Element &root, const QString &fileName)
{
    try {
        WriteWholeFile(fileName, SerializeTemplate(root));
    } catch (const FileWriteError &e) {
        throw ReportError(QStringLiteral("报表模板无法保存：%1").arg(e.text));
    }
}

QString FormatNumber(double value)
{
    // Eight decimals guarantee a point, so trimming zeros cannot eat into the integer part: 100
    // goes from "100.00000000" to "100." and then "100".
    QString text = QString::number(std::round(value * 1e8) / 1e8, 'f', 8);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    // A tiny negative such as -0.000000001 rounds to minus zero.
    return text == QLatin1StringView("-0") ? QStringLiteral("0") : text;
}

}
