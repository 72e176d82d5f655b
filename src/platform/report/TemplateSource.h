#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Report {

struct Element;

// A piece of a template file, by byte offsets.
struct Span {
    qsizetype from = 0, to = 0;
};

// A template file as read, and how it writes what an editor adds to it:
// its line end, one level of indentation, its empty elements, its encoding.
struct SourceFile {
    QByteArray bytes;
    QByteArray newline = "\n";
    QByteArray indent = "  ";
    bool emptyAsPair = false;       // <X></X> rather than <X/>
    QByteArray encoding;            // as declared; empty for UTF-8
    Span root;                      // the prolog lies before it, the epilogue after

    QByteArrayView Bytes(Span s) const { return QByteArrayView(bytes).sliced(s.from, s.to - s.from); }
};

// Where an element stands in the file it was read from, in the pieces a
// writer copies wherever the element, an attribute or a child is as read.
struct ElementSource {
    struct Attribute {
        QString name, value;        // as read
        Span lead;                  // the blanks before, the name, "=", the opening quote
        Span raw;                   // the value's bytes between the quotes
        char quote = '"';
    };
    QSharedPointer<const SourceFile> file;
    QString tag, text;              // as read
    Span open;                      // "<Tag"
    QList<Attribute> attributes;
    Span close;                     // the blanks before and ">" or "/>"
    QList<Span> gaps;               // before each child, then before the end tag; none when self-closed
    QList<QSharedPointer<const ElementSource>> children;
    Span end;                       // "</Tag>"

    bool SelfClosed() const { return gaps.isEmpty(); }
};

// What follows the last line end of the blanks before an element: its indentation.
QByteArray IndentationIn(QByteArrayView gap);

// Gives each element of a tree just read from the bytes its source. The tree
// stays without one where the bytes do not line up with it: an encoding that
// is not a superset of ASCII, entities that expand to markup.
void AttachSource(Element &root, const QByteArray &bytes);

}
