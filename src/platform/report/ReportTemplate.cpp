/*
 * Answers small questions about a template's elements, pages and script, and parses attribute text
 * into numbers, colours and bit sets. Attribute names are compared exactly, case included. The
 * parsers do not throw: text they cannot read gives the caller's fallback or adds no bits.
 */
#include "platform/report/ReportTemplate.h"

#include <QRegularExpression>

namespace Report {

bool Element::Has(QStringView name) const
{
    for (const auto &a : attributes)
        if (a.first == name) return true;
    return false;
}

QString Element::Attribute(QStringView name, const QString &fallback) const
{
    for (const auto &a : attributes)
        if (a.first == name) return a.second;
    return fallback;
}

void Element::SetAttribute(const QString &name, const QString &value)
{
    for (auto &a : attributes)
        if (a.first == name) {
            // Replaced in place, so the attribute keeps its position; a new name goes to the end.
            a.second = value;
            return;
        }
    attributes.append({name, value});
}

QSizeF ReportPage::PaperUnits() const
{
    return paperMm * kUnitsPerMm;
}

QRectF ReportPage::PrintableUnits() const
{
    const QSizeF paper = PaperUnits();
    const QMarginsF m = marginsMm * kUnitsPerMm;
    // A4 with margins of 10 mm leaves 190 by 277 mm, about 718.1 by 1046.9 units.
    return QRectF(m.left(), m.top(), paper.width() - m.left() - m.right(), paper.height() - m.top() - m.bottom());
}

QString ReportObject::BareExpression() const
{
    const QString e = expression.trimmed();
    return e.startsWith(u'[') && e.endsWith(u']') ? e.mid(1, e.size() - 2) : e;
}

bool ReportTemplate::ScriptHasStatements() const
{
    // Procedures with empty bodies change nothing; anything between a begin and its end is a statement.
    static const QRegularExpression body(QStringLiteral("\\bbegin\\b(.*?)\\bend\\b"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = body.globalMatch(script); it.hasNext();)
        if (!it.next().captured(1).trimmed().isEmpty()) return true;
    return false;
}

double ParseNumber(const QString &text, double fallback)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

QColor ParseColor(const QString &text, const QColor &fallback)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) return fallback;
    if (value < 0) return Qt::black; // a system colour: window text
    // Red is the lowest byte: 255 is pure red and 16711680 pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace {

// A set written as a number, or as names in brackets: "[ftLeft,ftTop]".
int parseSet(const QString &text, const QList<std::pair<const char *, int>> &names)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'[')) return int(ParseNumber(t));
    int bits = 0;
    // "[ftLeft,ftTop]" gives 1 | 4 = 5, the same as the text "5". Unknown names are ignored, and a
    // repeated name changes nothing.
    for (const QString &name : t.mid(1, t.size() - 2).split(u',', Qt::SkipEmptyParts))
        for (const auto &[known, bit] : names)
            if (name.trimmed() == QLatin1StringView(known)) bits |= bit;
    return bits;
}

}

int ParseFrameSides(const QString &text)
{
    return parseSet(text, {{"ftLeft", FrameLeft}, {"ftRight", FrameRight}, {"ftTop", FrameTop}, {"ftBottom", FrameBottom}});
}

int ParseFontStyle(const QString &text)
{
    return parseSet(text, {{"fsBold", 1}, {"fsItalic", 2}, {"fsUnderline", 4}, {"fsStrikeOut", 8}});
}

}
