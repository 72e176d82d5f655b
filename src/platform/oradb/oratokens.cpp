/*
 * Splits an Oracle statement into a tree of nodes and writes such a tree back as text. The Lexer
 * reads the statement once from left to right, and a stack of node lists tells it where the next
 * node goes: an opening parenthesis pushes the new group's children, a closing one pops them.
 * Failures come back as false with a message in the error string. Parentheses exist only in the
 * shape of the tree, so join puts them back around a group's content.
 */
#include "platform/oradb/oratokens.h"

namespace OraDb {

namespace {

// Deeper nesting is refused: every rewrite walks the groups recursively.
constexpr std::size_t kMaxDepth = 200;

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

class Lexer {
public:
    explicit Lexer(const QString &sql) : s(sql) {}

    bool run(Nodes &out, QString &error)
    {
        // The bottom entry is the caller's list, so the stack is one larger than the number of
        // open parentheses.
        std::vector<Nodes *> stack{&out};
        while (i < s.size()) {
            const QChar c = s[i];
            Nodes &cur = *stack.back();
            if (c.isSpace()) {
                cur.push_back(take(Node::Space, [](QChar ch) { return ch.isSpace(); }));
            } else if (c == u'-' && peek(1) == u'-') {
                const qsizetype end = s.indexOf(u'\n', i);
                // The newline is left for the next node, so the line after the comment is not
                // drawn into it when the nodes are written back.
                cur.push_back({Node::Space, s.mid(i, end < 0 ? -1 : end - i), {}});
                i = end < 0 ? s.size() : end;
            } else if (c == u'/' && peek(1) == u'*') {
                const qsizetype end = s.indexOf(QLatin1StringView("*/"), i + 2);
                if (end < 0) { error = QStringLiteral("ORA-01742: comment not properly terminated"); return false; }
                cur.push_back({Node::Space, QStringLiteral(" "), {}});
                i = end + 2;
            } else if (c == u'\'' || c == u'"') {
                Node n;
                if (!quoted(c, n)) { error = c == u'\'' ? QStringLiteral("ORA-01756: quoted string not properly terminated") : QStringLiteral("ORA-01740: missing double quote in identifier"); return false; }
                cur.push_back(std::move(n));
            } else if (c == u'(') {
                // With 200 groups open the stack holds 201 entries, so the 201st parenthesis is
                // the first refused.
                if (stack.size() > kMaxDepth) {
                    error = QStringLiteral("parentheses nested more than %1 deep").arg(kMaxDepth);
                    return false;
                }
                cur.push_back({Node::Group, {}, {}});
                // The pointer holds while the group is open: new nodes go into the group or
                // deeper, so the list containing it does not grow and cannot move it.
                stack.push_back(&cur.back().children);
                ++i;
            } else if (c == u')') {
                if (stack.size() == 1) { error = QStringLiteral("ORA-00933: SQL command not properly ended near \")\""); return false; }
                stack.pop_back();
                ++i;
            } else if (c == u',') {
                cur.push_back({Node::Comma, QStringLiteral(","), {}});
                ++i;
            } else if (c == u':' && i + 1 < s.size() && isWordStart(s[i + 1])) {
                // The colon stays in the text. A colon before a digit, as in :1, does not get here
                // and becomes an operator followed by a number.
                const qsizetype start = i++;
                while (i < s.size() && isWordChar(s[i])) ++i;
                cur.push_back({Node::Param, s.mid(start, i - start), {}});
            } else if (c == u'?') {
                cur.push_back({Node::Param, QStringLiteral("?"), {}});
                ++i;
            } else if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
                cur.push_back(number());
            } else if (isWordStart(c)) {
                cur.push_back(take(Node::Word, isWordChar));
            } else {
                cur.push_back(op());
            }
        }
        if (stack.size() != 1) { error = QStringLiteral("ORA-00907: missing right parenthesis"); return false; }
        return true;
    }

private:
    // Past the end this gives a null character, which matches none of the tests, so callers need
    // no bounds check.
    QChar peek(int k) const { return i + k < s.size() ? s[i + k] : QChar(); }

    template <typename Pred>
    Node take(Node::Kind kind, Pred pred)
    {
        const qsizetype start = i;
        while (i < s.size() && pred(s[i])) ++i;
        return {kind, s.mid(start, i - start), {}};
    }

    // Digits with a decimal point and an exponent, as in 1.5e-3.
    Node number()
    {
        const qsizetype start = i;
        while (i < s.size() && (s[i].isDigit() || s[i] == u'.')) ++i;
        if ((peek(0) == u'e' || peek(0) == u'E')
            && (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
            // Skips the e and the sign or first digit after it. In 1e no digit follows, so the
            // number ends at 1 and e starts a word.
            i += 2;
            while (i < s.size() && s[i].isDigit()) ++i;
        }
        return {Node::Number, s.mid(start, i - start), {}};
    }

    bool quoted(QChar q, Node &n)
    {
        const qsizetype start = i++;
        for (;;) {
            if (i >= s.size()) return false;
            if (s[i] == q) {
                // A doubled quote stands for one quote inside the text: 'it''s' is a single node,
                // its quotes and doubling kept.
                if (peek(1) == q) { i += 2; continue; }
                ++i;
                break;
            }
            ++i;
        }
        n = {q == u'\'' ? Node::String : Node::Quoted, s.mid(start, i - start), {}};
        return true;
    }

    Node op()
    {
        if (s[i] == u'^' && peek(1) == u'=') { // Oracle's third spelling of not equal
            i += 2;
            return {Node::Op, QStringLiteral("<>"), {}};
        }
        static const char *const twoChar[] = {"||", "<=", ">=", "<>", "!=", "=="};
        for (const char *t : twoChar) {
            if (s[i] == QLatin1Char(t[0]) && peek(1) == QLatin1Char(t[1])) {
                i += 2;
                return {Node::Op, QString::fromLatin1(t), {}};
            }
        }
        // Any other character becomes an operator by itself, so the lexer does not refuse unknown
        // characters.
        return {Node::Op, QString(s[i++]), {}};
    }

    const QString &s;
    qsizetype i = 0;
};

void join(const Nodes &nodes, QString &out)
{
    for (const Node &n : nodes) {
        if (n.kind == Node::Group) {
            out += u'(';
            join(n.children, out);
            out += u')';
        } else {
            out += n.text;
        }
    }
}

}

bool parseNodes(const QString &sql, Nodes &out, QString &error)
{
    out.clear();
    // On failure out holds the nodes read before the error.
    return Lexer(sql).run(out, error);
}

QString joinNodes(const Nodes &nodes)
{
    QString out;
    join(nodes, out);
    return out;
}

// An i beyond the end comes back unchanged, so callers can chain calls and test only the last
// index against size().
std::size_t skipBlanks(const Nodes &nodes, std::size_t i)
{
    while (i < nodes.size() && nodes[i].isBlank()) ++i;
    return i;
}

}
