/*
 * Scans a template's raw bytes once and reports the first limit found to be exceeded, with its
 * line, or none. Run dispatches on '<' and '&', and the helpers move the shared position, line,
 * depth and expansion count forward. It does not judge whether the XML is well-formed; it only
 * counts.
 */
#include "platform/report/TemplateBounds.h"

#include <QByteArrayView>
#include <algorithm>

namespace Report {

namespace {

// Walks the markup as far as bounds need: tags, quoted values, comments,
// sections and declarations skipped whole, lines counted.
class Scan {
public:
    explicit Scan(const QByteArray &xml) : xml(xml) {}

    std::optional<BoundExceeded> Run()
    {
        // Tested before the walk, so a file over the limit costs no scan; exactly 16 MB still
        // passes.
        if (xml.size() > kMaxTemplateBytes)
            return BoundExceeded{1, QStringLiteral("文件超过模板的上限 %1 MB").arg(kMaxTemplateBytes >> 20)};
        while (at < xml.size()) {
            const char c = xml.at(at);
            if (c == '<') {
                if (auto exceeded = Markup()) return exceeded;
            } else if (c == '&') {
                if (auto exceeded = Reference()) return exceeded;
            } else {
                Step();
            }
        }
        return std::nullopt;
    }

private:
    bool Ahead(const char *text) const { return QByteArrayView(xml).sliced(at).startsWith(text); }

    // Lines are counted here alone. Code that moves the position directly may only jump over text
    // without a line break, such as "-->" or "/>".
    void Step()
    {
        if (xml.at(at) == '\n') ++line;
        ++at;
    }

    void SkipPast(const char *end)
    {
        while (at < xml.size() && !Ahead(end)) Step();
        // With no end mark found this leaves the position past the end of the data, so a caller
        // must test it against the size before reading on.
        at += qsizetype(qstrlen(end));
    }

    std::optional<BoundExceeded> Markup()
    {
        // The longer openings are tested first, because "<!" also matches the start of a comment
        // and of a CDATA section.
        if (Ahead("<!--")) SkipPast("-->");
        else if (Ahead("<![CDATA[")) SkipPast("]]>");
        else if (Ahead("<?")) SkipPast("?>");
        else if (Ahead("<!")) {
            Declaration();
            return pending;
        } else if (Ahead("</")) {
            --depth;
            SkipPast(">");
        } else {
            return StartTag();
        }
        return std::nullopt;
    }

    // A document type with its internal subset, quoted values and all.
    void Declaration()
    {
        // In <!DOCTYPE a [<!ENTITY b "c">]> the first '>' comes while open is 1 and is passed
        // over; the last one comes at 0 and ends the declaration.
        int open = 0;
        while (at < xml.size()) {
            const char c = xml.at(at);
            if (c == '"' || c == '\'') Quoted();
            else {
                Step();
                if (c == '[') ++open;
                else if (c == ']') --open;
                else if (c == '>' && open <= 0) return;
            }
        }
    }

    // Starts on the opening quote. Markup characters inside the value are stepped over, but
    // references still count; an exceeded bound is left in pending for the caller to return.
    void Quoted()
    {
        const char quote = xml.at(at);
        Step();
        while (at < xml.size() && xml.at(at) != quote) {
            if (xml.at(at) == '&') {
                if (auto exceeded = Reference()) pending = exceeded;
            } else {
                Step();
            }
        }
        if (at < xml.size()) Step(); // a value left open runs to the end of the file
    }

    std::optional<BoundExceeded> StartTag()
    {
        // Kept so that a tag spread over several lines is reported at the line it starts on.
        const qint64 tagLine = line;
        if (++depth > kMaxDepth) return BoundExceeded{tagLine, QStringLiteral("元素嵌套超过 %1 层").arg(kMaxDepth)};
        int attributes = 0;
        Step();
        while (at < xml.size()) {
            const char c = xml.at(at);
            if (c == '"' || c == '\'') {
                Quoted();
                if (pending) return pending;
            } else if (c == '=') {
                // An '=' outside quotes stands for one attribute, as those inside values are
                // consumed by Quoted.
                if (++attributes > kMaxAttributes)
                    return BoundExceeded{tagLine, QStringLiteral("一个元素的属性超过 %1 个").arg(kMaxAttributes)};
                Step();
            } else if (c == '/' && Ahead("/>")) {
                // An element closed in its own tag has no end tag to lower the depth later.
                --depth;
                at += 2;
                return std::nullopt;
            } else if (c == '>') {
                Step();
                return std::nullopt;
            } else {
                Step();
            }
        }
        return std::nullopt;
    }

    // A use of a declared entity counts at the most it may expand to; the five
    // predefined ones and character references are single characters.
    std::optional<BoundExceeded> Reference()
    {
        static const QByteArrayView predefined[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"};
        const bool single = Ahead("&#") || std::any_of(std::begin(predefined), std::end(predefined), [this](QByteArrayView p) {
            return QByteArrayView(xml).sliced(at).startsWith(p);
        });
        Step();
        if (single) return std::nullopt;
        // Each use counts 4096 characters whatever the entity holds, so 2048 uses reach 8 MB and
        // pass, and the next is refused.
        expanded += kMaxEntityExpansion;
        if (expanded > kMaxExpandedCharacters)
            return BoundExceeded{line, QStringLiteral("实体展开后超过 %1 MB").arg(kMaxExpandedCharacters >> 20)};
        return std::nullopt;
    }

    const QByteArray &xml;
    qsizetype at = 0;
    qint64 line = 1, expanded = 0;
    int depth = 0;
    std::optional<BoundExceeded> pending;
};

}

std::optional<BoundExceeded> ExceededBound(const QByteArray &xml)
{
    return Scan(xml).Run();
}

}
