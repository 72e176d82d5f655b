#include "platform/oradb/oraemit.h"

#include "platform/oradb/orarewrite.h"

#include <algorithm>

namespace OraDb {

namespace {

using Range = std::pair<std::size_t, std::size_t>;

void emitRange(const Nodes &nodes, Range r, QString &out, QString &error);

// The comma-separated arguments of a call, as ranges of its group's children.
std::vector<Range> splitArgs(const Nodes &args)
{
    std::vector<Range> out{{0, 0}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind != Node::Comma) continue;
        out.back().second = i;
        out.emplace_back(i + 1, i);
    }
    out.back().second = args.size();
    return out;
}

// The arguments of a decode call that is all of the range, or nothing.
const Nodes *decodeArguments(const Nodes &nodes, Range r)
{
    const std::size_t name = skipBlanks(nodes, r.first);
    if (name >= r.second || !nodes[name].isWord(QLatin1StringView("decode"))) return nullptr;
    const std::size_t args = skipBlanks(nodes, name + 1);
    if (args >= r.second || nodes[args].kind != Node::Group || skipBlanks(nodes, args + 1) < r.second) return nullptr;
    return &nodes[args].children;
}

// SQLite's own limit on the arguments of one call.
constexpr std::size_t kMaxCallArguments = 127;

// The first argument of a decode. Decodes nested in it, each in the first
// argument of the one before, would nest SQLite's parser once per level (its
// stack ends at about 24 levels), so they become flat ora_decode_nested
// calls, innermost first; only calls too long for one are nested. Being
// arguments of a call, the results of those inner decodes are all evaluated;
// the outer decode still evaluates only the result it chooses.
void emitDecodeSubject(const Nodes &nodes, Range subject, QString &out, QString &error)
{
    std::vector<const Nodes *> levels;
    std::vector<std::vector<Range>> args; // of each level
    for (const Nodes *inner = decodeArguments(nodes, subject); inner; inner = decodeArguments(*inner, args.back()[0])) {
        levels.push_back(inner);
        args.push_back(splitArgs(*inner));
        if (args.back().size() < 3) { error = QStringLiteral("ORA-00938: not enough arguments for function: DECODE"); return; }
    }
    if (levels.empty()) {
        emitRange(nodes, subject, out, error);
        return;
    }
    std::reverse(levels.begin(), levels.end()); // innermost first
    std::reverse(args.begin(), args.end());
    std::vector<std::size_t> callEnds; // the level after each call's last, innermost call first
    std::size_t used = 1;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (k > 0 && used + args[k].size() > kMaxCallArguments) {
            callEnds.push_back(k);
            used = 1;
        }
        used += args[k].size();
    }
    callEnds.push_back(levels.size());
    for (std::size_t i = 0; i < callEnds.size(); ++i) out += QLatin1StringView("ora_decode_nested(");
    emitRange(*levels.front(), args.front()[0], out, error);
    std::size_t end = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        out += QStringLiteral(",%1").arg(args[k].size() - 1);
        for (std::size_t i = 1; i < args[k].size(); ++i) {
            out += u',';
            emitRange(*levels[k], args[k][i], out, error);
        }
        if (k + 1 == callEnds[end]) {
            out += u')';
            ++end;
        }
    }
}

// Every argument is written once, so nesting costs no more than its text.
// CASE ... END needs no parentheses: its keywords delimit every part.
bool emitCase(const QString &name, const Nodes &args, QString &out, QString &error)
{
    const bool nvl2 = name.compare(QLatin1StringView("nvl2"), Qt::CaseInsensitive) == 0;
    const bool decode = name.compare(QLatin1StringView("decode"), Qt::CaseInsensitive) == 0;
    if (!nvl2 && !decode) return false;
    const std::vector<Range> a = splitArgs(args);
    if (nvl2) {
        if (a.size() != 3) { error = QStringLiteral("nvl2 takes three arguments"); return true; }
        out += QLatin1StringView("CASE WHEN ");
        emitRange(args, a[0], out, error);
        out += QLatin1StringView(" IS NOT NULL THEN ");
        emitRange(args, a[1], out, error);
        out += QLatin1StringView(" ELSE ");
        emitRange(args, a[2], out, error);
        out += QLatin1StringView(" END");
        return true;
    }
    if (a.size() < 3) { error = QStringLiteral("ORA-00938: not enough arguments for function: DECODE"); return true; }
    // ora_decode compares as Oracle does and answers the number of the matching pair.
    out += QLatin1StringView("CASE ora_decode(");
    emitDecodeSubject(args, a[0], out, error);
    for (std::size_t i = 1; i + 1 < a.size(); i += 2) {
        out += u',';
        emitRange(args, a[i], out, error);
    }
    out += QLatin1StringView(")");
    std::size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        out += QStringLiteral(" WHEN %1 THEN ").arg((i + 1) / 2);
        emitRange(args, a[i + 1], out, error);
    }
    if (i < a.size()) {
        out += QLatin1StringView(" ELSE ");
        emitRange(args, a[i], out, error);
    }
    out += QLatin1StringView(" END");
    return true;
}

void emitRange(const Nodes &nodes, Range r, QString &out, QString &error)
{
    for (std::size_t i = r.first; i < r.second; ++i) {
        const Node &n = nodes[i];
        if (n.kind == Node::Word) {
            const std::size_t k = skipBlanks(nodes, i + 1);
            if (k < r.second && nodes[k].kind == Node::Group && emitCase(n.text, nodes[k].children, out, error)) {
                i = k;
                continue;
            }
            out += n.text;
        } else if (n.kind == Node::Group) {
            out += u'(';
            emitRange(n.children, {0, n.children.size()}, out, error);
            out += u')';
        } else {
            out += n.text;
        }
    }
}

}

void emitSql(const Nodes &nodes, QString &out, QString &error)
{
    emitRange(nodes, {0, nodes.size()}, out, error);
}

}
