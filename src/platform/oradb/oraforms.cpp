#include "platform/oradb/oraforms.h"

#include "platform/oradb/orarewrite.h"

#include <QDateTime>
#include <QRegularExpression>

namespace OraDb {

namespace {

Node comma() { return {Node::Comma, QStringLiteral(","), {}}; }
Node text(const QString &s) { return {Node::String, u'\'' + QString(s).replace(u'\'', QLatin1StringView("''")) + u'\'', {}}; }
QString unquoted(const Node &string) { return string.text.mid(1, string.text.size() - 2).replace(QLatin1StringView("''"), QLatin1StringView("'")); }

// Index of the top-level FROM in a call's arguments, or size() when none.
std::size_t fromIn(const Nodes &args)
{
    std::size_t i = 0;
    while (i < args.size() && !args[i].isWord(QLatin1StringView("from"))) ++i;
    return i;
}

// TRIM(... FROM s) becomes ora_trim(s, c, 'L'|'T'|'B').
void rewriteTrim(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::size_t from = fromIn(args);
    if (from == args.size()) return;
    std::size_t b = skipBlanks(args, 0);
    QString side = QStringLiteral("B");
    if (b < from && (args[b].isWord(QLatin1StringView("leading")) || args[b].isWord(QLatin1StringView("trailing"))
                     || args[b].isWord(QLatin1StringView("both")))) {
        side = args[b].text.left(1).toUpper();
        b = skipBlanks(args, b + 1);
    }
    Nodes out(args.begin() + from + 1, args.end());
    out.push_back(comma());
    if (b < from) out.insert(out.end(), args.begin() + b, args.begin() + from);
    else out.push_back(text(QStringLiteral(" ")));
    out.insert(out.end(), {comma(), text(side)});
    name = word(QStringLiteral("ora_trim"));
    args = std::move(out);
}

// EXTRACT(field FROM d) becomes ora_extract('FIELD', d).
void rewriteExtract(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::size_t from = fromIn(args);
    const std::size_t field = skipBlanks(args, 0);
    if (from == args.size() || field >= from || args[field].kind != Node::Word) return;
    Nodes out{text(args[field].text.toUpper()), comma()};
    out.insert(out.end(), args.begin() + from + 1, args.end());
    name = word(QStringLiteral("ora_extract"));
    args = std::move(out);
}

// The days of INTERVAL 'value' unit [TO unit], or nothing for a form not read here.
std::optional<Nodes> intervalDays(const QString &value, const QString &unit)
{
    static const QRegularExpression daysToSeconds(QStringLiteral("^\\s*(-?)(\\d+)(?:\\s+(\\d+)(?::(\\d+)(?::(\\d+(?:\\.\\d+)?))?)?)?\\s*$"));
    const auto m = daysToSeconds.match(value);
    if (!m.hasMatch()) return std::nullopt;
    static const struct { const char *unit; int perDay; } units[] = {{"DAY", 1}, {"HOUR", 24}, {"MINUTE", 1440}, {"SECOND", 86400}};
    int perDay = 0;
    for (const auto &u : units)
        if (unit.compare(QLatin1StringView(u.unit), Qt::CaseInsensitive) == 0) perDay = u.perDay;
    if (perDay == 0) return std::nullopt;
    // The leading field counts in unit; the rest, "d hh:mi:ss", only after DAY.
    if (perDay != 1 && !m.captured(3).isEmpty()) return std::nullopt;
    const double seconds = m.captured(2).toDouble() * (86400 / perDay) + m.captured(3).toDouble() * 3600
        + m.captured(4).toDouble() * 60 + m.captured(5).toDouble();
    const QString signedSeconds = m.captured(1) + QString::number(seconds, 'g', 17);
    return Nodes{word(QStringLiteral("ora_div")),
                 group({{Node::Number, signedSeconds, {}}, comma(), {Node::Number, QStringLiteral("86400"), {}}})};
}

}

bool rewriteForms(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node &n = level[i];
        const std::size_t next = skipBlanks(level, i + 1);
        if (n.kind != Node::Word || next >= level.size()) continue;
        if (level[next].kind == Node::Group && n.isWord(QLatin1StringView("trim"))) rewriteTrim(n, level[next]);
        if (level[next].kind == Node::Group && n.isWord(QLatin1StringView("extract"))) rewriteExtract(n, level[next]);
        if (level[next].kind != Node::String) continue;
        if (n.isWord(QLatin1StringView("timestamp"))) {
            // Dates hold whole seconds: a fraction is cut off.
            const QString value = unquoted(level[next]).trimmed();
            const QDateTime t = QDateTime::fromString(value.section(u'.', 0, 0), QStringLiteral("yyyy-M-d H:m:s"));
            if (!t.isValid()) { error = QStringLiteral("ORA-01861: literal does not match format string"); return false; }
            level[next] = text(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            level.erase(level.begin() + i, level.begin() + next);
        } else if (n.isWord(QLatin1StringView("interval"))) {
            const std::size_t unitAt = skipBlanks(level, next + 1);
            std::size_t end = unitAt + 1;
            if (skipBlanks(level, end) < level.size() && level[skipBlanks(level, end)].isWord(QLatin1StringView("to")))
                end = skipBlanks(level, skipBlanks(level, end) + 1) + 1;
            const auto days = unitAt < level.size() ? intervalDays(unquoted(level[next]), level[unitAt].text) : std::nullopt;
            if (!days) {
                error = QStringLiteral("ORA-00900: the embedded database reads INTERVAL literals of DAY, HOUR, MINUTE or SECOND only");
                return false;
            }
            level.erase(level.begin() + i, level.begin() + std::min(end, level.size()));
            level.insert(level.begin() + i, days->begin(), days->end());
        }
    }
    return true;
}

}
