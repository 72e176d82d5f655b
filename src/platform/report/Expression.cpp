/*
 * Parses report expressions into trees of nodes and evaluates them against a scope that supplies
 * fields, names and aggregates. Expression::Parse runs the Parser, a recursive descent that reads
 * the text directly, without a separate pass for tokens. The tree is not changed once built, so
 * Evaluate can walk it again for other rows, while Parts walks it only to list what it refers to.
 * Errors in the text, and values that do not fit an operator, are thrown as ExpressionError. The
 * rules for NULL, numeric texts and moments sit in plus, minus, compare and comparison.
 */
#include "platform/report/Expression.h"

#include "platform/report/ExpressionFunctions.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportValues.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <vector>

namespace Report {

// One struct serves all kinds, and the kind decides which members mean something. A binary node
// has its operator in first and two arguments, a field has first and second, and IIf has three
// arguments. An aggregate's expression is kept apart from the arguments, since it is not evaluated
// along with them.
struct Expression::Node {
    enum class Kind { Literal, Field, Name, Negate, Not, Binary, Call, IIf, Aggregate };
    Kind kind = Kind::Literal;
    QVariant value;
    QString first, second;          // data set and field, a name, or an operator
    const ExpressionFunction *function = nullptr;
    std::vector<QSharedPointer<const Node>> arguments;
    AggregateCall aggregate;
    QSharedPointer<const Expression> aggregated; // the expression an aggregate sums
};

using Node = Expression::Node;
using NodePtr = QSharedPointer<const Node>;

namespace {

// Deep enough for any expression a person writes; a template cannot exhaust the stack.
constexpr int kMaxDepth = 100;

// Letters of any script count, so Chinese names work. Digits and # may only follow the first
// character: at the start of an operand they open a number or a character code.
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

// Each grammar method starts reading at the current position and leaves it just behind what it
// took. The methods call each other from the loosest operator to the tightest: Or, And, Not,
// Comparison, Additive, Term, Unary, Primary. For 1+2*3, Additive takes 1 and then asks Term for
// the right side, which returns 2*3 as one node. Failure throws, so no caller checks for a missing
// node.
class Parser {
public:
    explicit Parser(const QString &text) : text(text) {}

    NodePtr Whole()
    {
        NodePtr node = Or();
        Blanks();
        // Whatever the grammar could not use is an error: "1 2" parses as 1 and then fails on the
        // 2 instead of dropping it.
        if (at < text.size()) Fail(QStringLiteral("多余的“%1”").arg(text.mid(at)));
        return node;
    }

private:
    [[noreturn]] void Fail(const QString &what) const { throw ExpressionError{what}; }

    void Blanks()
    {
        while (at < text.size() && text.at(at).isSpace()) ++at;
    }

    // When the symbol is absent only blanks have been skipped, so the caller can go on to try
    // another one.
    bool Symbol(QStringView symbol)
    {
        Blanks();
        if (!QStringView(text).mid(at).startsWith(symbol)) return false;
        at += symbol.size();
        return true;
    }

    // A word operator (and, or, div …), not the start of a longer name.
    bool Word(QStringView word)
    {
        Blanks();
        const qsizetype end = at + word.size();
        if (end > text.size() || QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        // Keeps "order" from being read as the operator "or" followed by "der".
        if (end < text.size() && isNamePart(text.at(end))) return false;
        at = end;
        return true;
    }

    QString Name()
    {
        Blanks();
        const qsizetype start = at;
        if (at < text.size() && isNameStart(text.at(at)))
            while (at < text.size() && isNamePart(text.at(at))) ++at;
        if (at == start) Fail(QStringLiteral("第 %1 个字符处缺少名字").arg(start + 1));
        return text.mid(start, at - start);
    }

    // Counts how deep the recursion is for as long as the object lives. Or, Not and Unary each
    // hold one, and every route back into the grammar passes through at least one of them. A pair
    // of parentheses costs three levels: 32 nested pairs reach 99, and a 33rd goes over the limit
    // of 100.
    struct Depth {
        explicit Depth(Parser &p) : p(p)
        {
            if (++p.depth > kMaxDepth) p.Fail(QStringLiteral("表达式嵌套太深"));
        }
        ~Depth() { --p.depth; }
        Parser &p;
    };

    // The operator is empty for kinds that need none, such as Negate, Not and IIf.
    static NodePtr Make(Node::Kind kind, QString op, std::vector<NodePtr> arguments)
    {
        auto n = QSharedPointer<Node>::create();
        n->kind = kind;
        n->first = std::move(op);
        n->arguments = std::move(arguments);
        return n;
    }

    NodePtr Or()
    {
        Depth d(*this);
        NodePtr left = And();
        // or and xor rank alike and group from the left: a or b xor c is (a or b) xor c.
        for (;;) {
            if (Word(u"or")) left = Make(Node::Kind::Binary, QStringLiteral("or"), {left, And()});
            else if (Word(u"xor")) left = Make(Node::Kind::Binary, QStringLiteral("xor"), {left, And()});
            else return left;
        }
    }

    NodePtr And()
    {
        NodePtr left = Not();
        while (Word(u"and")) left = Make(Node::Kind::Binary, QStringLiteral("and"), {left, Not()});
        return left;
    }

    // Ranks below the comparisons, so not a = b means not (a = b).
    NodePtr Not()
    {
        Depth d(*this);
        if (Word(u"not")) return Make(Node::Kind::Not, {}, {Not()});
        return Comparison();
    }

    NodePtr Comparison()
    {
        NodePtr left = Additive();
        // The longer symbols are tried first; otherwise "<=" would be taken as "<" and the "="
        // would fail as an operand. There is no loop, so a < b < c is refused as having something
        // left over.
        for (QStringView op : {u"<=", u">=", u"<>", u"=", u"<", u">"})
            if (Symbol(op)) return Make(Node::Kind::Binary, op.toString(), {left, Additive()});
        return left;
    }

    NodePtr Additive()
    {
        NodePtr left = Term();
        // Each result becomes the left side of the next operator, so 10-3-2 is (10-3)-2 = 5.
        for (;;) {
            if (Symbol(u"+")) left = Make(Node::Kind::Binary, QStringLiteral("+"), {left, Term()});
            else if (Symbol(u"-")) left = Make(Node::Kind::Binary, QStringLiteral("-"), {left, Term()});
            else return left;
        }
    }

    NodePtr Term()
    {
        NodePtr left = Unary();
        // The words div and mod rank with * and /, from left to right: 7 div 2 * 3 is 3 * 3 = 9.
        for (;;) {
            QString op;
            if (Symbol(u"*")) op = QStringLiteral("*");
            else if (Symbol(u"/")) op = QStringLiteral("/");
            else if (Word(u"div")) op = QStringLiteral("div");
            else if (Word(u"mod")) op = QStringLiteral("mod");
            else return left;
            left = Make(Node::Kind::Binary, op, {left, Unary()});
        }
    }

    NodePtr Unary()
    {
        Depth d(*this);
        // A sign binds tighter than the operators, so -2*3 is (-2)*3. A plus sign leaves no node
        // behind.
        if (Symbol(u"-")) return Make(Node::Kind::Negate, {}, {Unary()});
        if (Symbol(u"+")) return Unary();
        return Primary();
    }

    // Literal is the default kind of a node, so only the value is set. An empty QVariant stands
    // for Null.
    NodePtr Literal(QVariant value)
    {
        auto n = QSharedPointer<Node>::create();
        n->value = std::move(value);
        return n;
    }

    NodePtr Primary()
    {
        Blanks();
        if (at >= text.size()) Fail(QStringLiteral("表达式不完整"));
        const QChar c = text.at(at);
        if (c == u'(') {
            ++at;
            NodePtr inner = Or();
            if (!Symbol(u")")) Fail(QStringLiteral("缺少“)”"));
            return inner;
        }
        if (c.isDigit()) return Number();
        if (c == u'\'' || c == u'#') return Text();
        if (c == u'"') return Literal(Quoted(u'"'));
        // A "<" opens a reference only where an operand is due; after an operand Comparison takes
        // it. So a < <ds.F> compares a with the field.
        if (c == u'<') return Reference();
        if (isNameStart(c)) return Identifier();
        Fail(QStringLiteral("第 %1 个字符“%2”看不懂").arg(at + 1).arg(c));
    }

    NodePtr Number()
    {
        const qsizetype start = at;
        while (at < text.size() && text.at(at).isDigit()) ++at;
        bool fraction = false;
        // The point belongs to the number only when a digit follows, so "1." leaves the point
        // unread.
        if (at + 1 < text.size() && text.at(at) == u'.' && text.at(at + 1).isDigit()) {
            fraction = true;
            for (++at; at < text.size() && text.at(at).isDigit();) ++at;
        }
        const QString digits = text.mid(start, at - start);
        bool ok = false;
        // Whole numbers stay qint64, which keeps integer arithmetic exact. One too long for it,
        // like 9223372036854775808, fails the conversion and becomes a double, as fractions do.
        const qint64 whole = fraction ? 0 : digits.toLongLong(&ok);
        if (ok) return Literal(whole);
        return Literal(digits.toDouble());
    }

    QString Quoted(QChar quote)
    {
        QString out;
        // Starts on the opening quote and ends behind the closing one. A doubled quote stands for
        // one in the text: 'it''s' reads as it's.
        for (++at; at < text.size(); ++at) {
            if (text.at(at) != quote) {
                out += text.at(at);
            } else if (at + 1 < text.size() && text.at(at + 1) == quote) {
                out += quote;
                ++at;
            } else {
                ++at;
                return out;
            }
        }
        Fail(QStringLiteral("文字缺少结尾的 %1").arg(quote));
    }

    // 'text', #13#10 and their runs: 'a'#13#10'b'.
    NodePtr Text()
    {
        QString out;
        // The pieces of a run must touch, since blanks are not skipped between them.
        while (at < text.size()) {
            if (text.at(at) == u'\'') {
                out += Quoted(u'\'');
            } else if (text.at(at) == u'#') {
                const qsizetype start = ++at;
                while (at < text.size() && text.at(at).isDigit()) ++at;
                const uint code = text.mid(start, at - start).toUInt();
                // Refuses a # without digits, code 0 and anything above 0x10FFFF, the last Unicode
                // code point.
                if (at == start || code == 0 || code > 0x10FFFF) Fail(QStringLiteral("字符码 #%1 不对").arg(text.mid(start, at - start)));
                // Going through UCS-4 makes a surrogate pair of a code above 0xFFFF, which a
                // single QChar could not hold.
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            } else {
                break;
            }
        }
        return Literal(out);
    }

    // <ds."FIELD">, <ds.FIELD>, <Name> (a variable's name may hold blanks).
    NodePtr Reference()
    {
        const qsizetype start = ++at;
        bool quoted = false;
        // A ">" between double quotes does not end the reference, so <ds."A>B"> is read whole.
        while (at < text.size() && (quoted || text.at(at) != u'>')) {
            if (text.at(at) == u'"') quoted = !quoted;
            ++at;
        }
        if (at >= text.size()) Fail(QStringLiteral("“<”缺少对应的“>”"));
        const QString inside = text.mid(start, at - start).trimmed();
        ++at;
        // A second parser reads the inside, so the positions in its messages count from there. The
        // text has to stay in a local, because Parser keeps only a reference to it.
        Parser p(inside);
        const QString first = p.Name();
        if (p.Symbol(u".")) {
            p.Blanks();
            const QString field = p.at < inside.size() && inside.at(p.at) == u'"' ? p.Quoted(u'"') : p.Name();
            p.Blanks();
            // Once there is a point, the field must be the last thing inside; blanks within names
            // are for variables only.
            if (p.at < inside.size()) Fail(QStringLiteral("<%1> 看不懂").arg(inside));
            return FieldNode(first, field);
        }
        auto n = QSharedPointer<Node>::create();
        n->kind = Node::Kind::Name;
        // The whole inside is the name, not just its first word: <Page Total> asks the scope for
        // "Page Total".
        n->first = inside;
        return n;
    }

    NodePtr FieldNode(const QString &dataSet, const QString &field)
    {
        auto n = QSharedPointer<Node>::create();
        n->kind = Node::Kind::Field;
        n->first = dataSet;
        n->second = field;
        return n;
    }

    // The order of the tests decides what a name means: a constant, a data set followed by a
    // point, an aggregate, IIF, a known function, and last a plain name for the scope to resolve.
    NodePtr Identifier()
    {
        const QString name = Name();
        if (name.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0) return Literal(true);
        if (name.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0) return Literal(false);
        if (name.compare(QLatin1StringView("Null"), Qt::CaseInsensitive) == 0) return Literal(QVariant());
        // ds."FIELD" and ds.FIELD, as a whole bracket often is.
        if (at < text.size() && text.at(at) == u'.') {
            ++at;
            const QString field = at < text.size() && text.at(at) == u'"' ? Quoted(u'"') : Name();
            return FieldNode(name, field);
        }
        // The aggregate names count as such only before a "(". Without one, Sum goes on below and
        // can still be a function or a plain name.
        if (const auto kind = AggregateKind(name); kind && Symbol(u"(")) return Aggregate(*kind);
        if (name.compare(QLatin1StringView("IIF"), Qt::CaseInsensitive) == 0 && Symbol(u"(")) {
            std::vector<NodePtr> arguments = Arguments();
            if (arguments.size() != 3) Fail(QStringLiteral("IIF 要三个参数"));
            return Make(Node::Kind::IIf, {}, std::move(arguments));
        }
        const ExpressionFunction *function = FindFunction(name);
        // The parenthesis is optional for a known function: without it the call has no arguments,
        // which passes if the function's minimum is zero.
        const bool call = Symbol(u"(");
        if (!function) {
            if (call) Fail(QStringLiteral("函数 %1 不认识").arg(name));
            auto n = QSharedPointer<Node>::create();
            n->kind = Node::Kind::Name;
            n->first = name;
            return n;
        }
        std::vector<NodePtr> arguments = call ? Arguments() : std::vector<NodePtr>{};
        // The count is checked while parsing, so a wrong call fails before any value is computed.
        if (int(arguments.size()) < function->minArguments || int(arguments.size()) > function->maxArguments)
            Fail(QStringLiteral("函数 %1 的参数个数不对").arg(name));
        auto n = QSharedPointer<Node>::create();
        n->kind = Node::Kind::Call;
        n->function = function;
        n->first = name;
        n->arguments = std::move(arguments);
        return n;
    }

    // After "(": arguments up to the ")".
    std::vector<NodePtr> Arguments()
    {
        std::vector<NodePtr> arguments;
        // Handles "()" first, because Or would fail on the closing parenthesis.
        if (Symbol(u")")) return arguments;
        do arguments.push_back(Or());
        while (Symbol(u","));
        if (!Symbol(u")")) Fail(QStringLiteral("缺少“)”"));
        return arguments;
    }

    static std::optional<AggregateCall::Kind> AggregateKind(const QString &name)
    {
        static const QList<std::pair<const char *, AggregateCall::Kind>> kinds = {
            {"SUM", AggregateCall::Kind::Sum}, {"COUNT", AggregateCall::Kind::Count}, {"MIN", AggregateCall::Kind::Min},
            {"MAX", AggregateCall::Kind::Max}, {"AVG", AggregateCall::Kind::Avg}};
        for (const auto &[n, kind] : kinds)
            if (name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0) return kind;
        return std::nullopt;
    }

    // SUM(expression[, Band[, flags]]), COUNT(Band[, flags]).
    NodePtr Aggregate(AggregateCall::Kind kind)
    {
        auto n = QSharedPointer<Node>::create();
        n->kind = Node::Kind::Aggregate;
        n->aggregate.kind = kind;
        bool more = true;
        if (kind != AggregateCall::Kind::Count) {
            // The summed expression is read by a parser of its own on the same text, from the same
            // position and depth, so the nesting limit spans both. It becomes a complete
            // Expression because the scope receives it as one and can evaluate it by itself.
            // Afterwards this parser continues where the inner one stopped.
            Parser inner(text);
            inner.at = at;
            inner.depth = depth;
            n->aggregated = QSharedPointer<Expression>::create(inner.Or());
            at = inner.at;
            more = Symbol(u",");
        } else {
            Blanks();
            // COUNT has no expression, so its first argument is already the band; with COUNT() the
            // band stays empty.
            more = at < text.size() && text.at(at) != u')';
        }
        if (more) {
            n->aggregate.band = Name();
            if (Symbol(u",")) {
                Blanks();
                // The flags are read as a plain number at parse time, so 1+2 is not accepted here.
                n->aggregate.flags = int(WholeArgument(Number()->value));
            }
        }
        if (!Symbol(u")")) Fail(QStringLiteral("缺少“)”"));
        return n;
    }

    // Only a reference: the string given to the constructor must outlive the parser.
    const QString &text;
    qsizetype at = 0;
    int depth = 0;
};

// Booleans count as whole numbers, so True + 1 is 2.
bool integral(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::Bool;
}

bool numeric(const QVariant &v)
{
    return integral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool moment(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime;
}

// A value that does not read as true or false stops the evaluation rather than passing for false.
bool truth(const QVariant &v)
{
    if (const auto b = BooleanOf(v)) return *b;
    throw ExpressionError{QStringLiteral("“%1”不是真假值").arg(ValueText(v))};
}

QVariant arithmetic(const QString &op, const QVariant &a, const QVariant &b)
{
    // Two whole numbers are worked out exactly, except for /, which always gives a double: 7 / 2
    // is 3.5 while 7 div 2 is 3.
    if (integral(a) && integral(b) && op != u'/') {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        qint64 r = 0;
        // A sum, difference or product that overflows qint64 is not returned here but falls
        // through and is worked out again as a double.
        if (op == u'+' && !__builtin_add_overflow(x, y, &r)) return r;
        if (op == u'-' && !__builtin_sub_overflow(x, y, &r)) return r;
        if (op == u'*' && !__builtin_mul_overflow(x, y, &r)) return r;
        if ((op == QLatin1StringView("div") || op == QLatin1StringView("mod"))) {
            if (y == 0) throw ExpressionError{QStringLiteral("除数为零")};
            // Dividing the smallest qint64 by -1 overflows, so -1 is handled apart: div negates as
            // a double, and the remainder is 0.
            if (y == -1) return op == QLatin1StringView("div") ? QVariant(-double(x)) : QVariant(qint64(0));
            return op == QLatin1StringView("div") ? x / y : x % y;
        }
    }
    const double x = NumberArgument(a), y = NumberArgument(b);
    if (op == u'+') return x + y;
    if (op == u'-') return x - y;
    if (op == u'*') return x * y;
    if (y == 0) throw ExpressionError{QStringLiteral("除数为零")};
    if (op == u'/') return x / y;
    // Cuts towards zero as the integer division above does: -7.5 div 2 is -3. The remainder keeps
    // the sign of the left side: -7.5 mod 2 is -1.5.
    if (op == QLatin1StringView("div")) return std::trunc(x / y);
    return std::fmod(x, y);
}

// + joins texts and adds numbers; a text that reads as a number adds to a number.
QVariant plus(const QVariant &a, const QVariant &b)
{
    if (a.isNull() && b.isNull()) return {};
    // The number counts days, as in 86400000 milliseconds each: adding 0.5 moves the moment on by
    // twelve hours.
    if (moment(a) && numeric(b)) return DateTimeOf(a)->addMSecs(qint64(std::round(b.toDouble() * 86400000)));
    const bool aNumber = numeric(a) || a.isNull(), bNumber = numeric(b) || b.isNull();
    if (!aNumber || !bNumber) {
        // "5" + 3 is 8, because one side is a number and the other reads as one. Two texts such as
        // "5" and "3" are joined, and so are "a" and 3.
        const bool numberAndNumericText = (numeric(a) && NumberOf(b)) || (numeric(b) && NumberOf(a));
        if (!numberAndNumericText) return ValueText(a) + ValueText(b);
    }
    // Next to a number NULL adds as 0; two NULLs have already returned NULL.
    return arithmetic(QStringLiteral("+"), a.isNull() ? QVariant(0) : a, b.isNull() ? QVariant(0) : b);
}

QVariant minus(const QVariant &a, const QVariant &b)
{
    // The difference is in days with a fraction: 36 hours give 1.5.
    if (moment(a) && moment(b)) return double(DateTimeOf(b)->msecsTo(*DateTimeOf(a))) / 86400000;
    if (moment(a) && numeric(b)) return DateTimeOf(a)->addMSecs(-qint64(std::round(b.toDouble() * 86400000)));
    return arithmetic(QStringLiteral("-"), a, b);
}

// Numbers compare as numbers (a text that reads as one too), moments as moments, the rest as text.
int compare(const QVariant &a, const QVariant &b)
{
    // At least one side must really be a number. Two texts are compared as texts even if both read
    // as numbers, which puts "10" before "9".
    if ((numeric(a) || numeric(b)) && !moment(a) && !moment(b)) {
        const auto x = NumberOf(a), y = NumberOf(b);
        if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    if (moment(a) || moment(b)) {
        const auto x = DateTimeOf(a), y = DateTimeOf(b);
        if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    // Reached also when a conversion above failed. The comparison is case-sensitive.
    return ValueText(a).compare(ValueText(b));
}

QVariant comparison(const QString &op, const QVariant &a, const QVariant &b)
{
    // NULL equals NULL and the empty text only, and is neither less nor greater than anything.
    if (a.isNull() || b.isNull()) {
        // A number on either side rules out equality, so NULL = 0 is false and NULL <> 0 is true.
        const bool equal = ValueText(a).isEmpty() && ValueText(b).isEmpty() && !(numeric(a) || numeric(b));
        if (op == u'=') return equal;
        if (op == QLatin1StringView("<>")) return !equal;
        // All four order operators end here, so NULL <= NULL is false although NULL = NULL is
        // true.
        return false;
    }
    const int c = compare(a, b);
    if (op == u'=') return c == 0;
    if (op == QLatin1StringView("<>")) return c != 0;
    if (op == u'<') return c < 0;
    if (op == u'>') return c > 0;
    if (op == QLatin1StringView("<=")) return c <= 0;
    return c >= 0;
}

// Computes the arguments of a node by recursion and combines them. Nothing is cached in the tree,
// so each call asks the scope again.
QVariant evaluate(const Node &n, ExpressionScope &scope)
{
    switch (n.kind) {
    case Node::Kind::Literal: return n.value;
    case Node::Kind::Field: return scope.Field(n.first, n.second);
    case Node::Kind::Name: return scope.Name(n.first);
    case Node::Kind::Negate: {
        const QVariant v = evaluate(*n.arguments.at(0), scope);
        // The smallest qint64 has no positive counterpart, so it is negated as a double below.
        if (integral(v) && v.toLongLong() != std::numeric_limits<qint64>::min()) return -v.toLongLong();
        return -NumberArgument(v);
    }
    case Node::Kind::Not: return !truth(evaluate(*n.arguments.at(0), scope));
    case Node::Kind::IIf:
        // Only the chosen branch is evaluated, so IIF(x = 0, 0, 1 / x) does not divide by zero.
        return evaluate(*n.arguments.at(truth(evaluate(*n.arguments.at(0), scope)) ? 1 : 2), scope);
    case Node::Kind::Call: {
        QVariantList arguments;
        for (const NodePtr &a : n.arguments) arguments << evaluate(*a, scope);
        return n.function->call(arguments, scope);
    }
    case Node::Kind::Aggregate: {
        // The node is const, so a copy carries the pointer to the summed expression. That pointer
        // is borrowed from the tree and valid only as long as the tree lives.
        AggregateCall call = n.aggregate;
        call.argument = n.aggregated.get();
        return scope.Aggregate(call);
    }
    case Node::Kind::Binary: break;
    }
    const QString &op = n.first;
    // and and or must come before both sides are evaluated below: the right side is skipped once
    // the left decides, so x <> 0 and 1 / x > 2 is fine for x = 0.
    if (op == QLatin1StringView("and")) return truth(evaluate(*n.arguments.at(0), scope)) && truth(evaluate(*n.arguments.at(1), scope));
    if (op == QLatin1StringView("or")) return truth(evaluate(*n.arguments.at(0), scope)) || truth(evaluate(*n.arguments.at(1), scope));
    const QVariant a = evaluate(*n.arguments.at(0), scope), b = evaluate(*n.arguments.at(1), scope);
    if (op == QLatin1StringView("xor")) return truth(a) != truth(b);
    if (op == u'+') return plus(a, b);
    if (op == u'-') return minus(a, b);
    if (op == u'*' || op == u'/' || op == QLatin1StringView("div") || op == QLatin1StringView("mod")) return arithmetic(op, a, b);
    // Only the comparison operators are left by now.
    return comparison(op, a, b);
}

// Gathers from the whole tree, branches of IIF that may never run included. A field used twice is
// listed twice.
void collect(const Node &n, ExpressionParts &parts)
{
    if (n.kind == Node::Kind::Field) parts.fields.append({n.first, n.second});
    if (n.kind == Node::Kind::Name) parts.names << n.first;
    if (n.kind == Node::Kind::Aggregate) {
        if (!n.aggregate.band.isEmpty()) parts.bands << n.aggregate.band;
        // The summed expression is not among the arguments, so without this step a field used only
        // inside SUM would go unlisted.
        if (n.aggregated) {
            const ExpressionParts inner = n.aggregated->Parts();
            parts.fields += inner.fields;
            parts.names += inner.names;
            parts.bands += inner.bands;
        }
    }
    for (const NodePtr &a : n.arguments) collect(*a, parts);
}

}

Expression Expression::Parse(const QString &text)
{
    // Checked before parsing, so that a blank text gets its own message instead of the one for an
    // incomplete expression.
    if (text.trimmed().isEmpty()) throw ExpressionError{QStringLiteral("表达式是空的")};
    return Expression(Parser(text).Whole());
}

QVariant Expression::Evaluate(ExpressionScope &scope) const
{
    // May throw ExpressionError, for instance on a division by zero.
    return evaluate(*root, scope);
}

ExpressionParts Expression::Parts() const
{
    ExpressionParts parts;
    collect(*root, parts);
    return parts;
}

// The text used when values are joined or compared as text. Moments have a fixed form here,
// independent of the locale.
QString ValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A moment at exactly midnight prints as a date alone, so a date column read as QDateTime
        // shows no 00:00:00.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: return PrintedText(value);
    }
}

}
