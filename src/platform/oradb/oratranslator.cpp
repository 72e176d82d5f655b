/*
 * Turns one Oracle statement into SQL for the embedded SQLite database, or into a Translation that
 * names a command for the caller to carry out. Translate parses the text into nodes, settles
 * transaction, sequence and session commands early, then runs checks and rewrites over the tree in
 * a fixed order and emits the result. The steps edit the same nodes in place and rely on what
 * earlier ones left, so their order matters. RewriteLevel does most of the work, one parenthesis
 * level at a time from the innermost outwards. A step that refuses a statement puts a message in
 * the error string, and translation stops there.
 */
#include "platform/oradb/oratranslator.h"

#include "platform/oradb/oraarithmetic.h"
#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orabranchtypes.h"
#include "platform/oradb/oracolumnnames.h"
#include "platform/oradb/oracompare.h"
#include "platform/oradb/oradialect.h"
#include "platform/oradb/oraemit.h"
#include "platform/oradb/oraexactdigits.h"
#include "platform/oradb/oraforms.h"
#include "platform/oradb/oragrouping.h"
#include "platform/oradb/oraorder.h"
#include "platform/oradb/oraouterjoin.h"
#include "platform/oradb/orarewrite.h"
#include "platform/oradb/orarownum.h"
#include "platform/oradb/orascript.h"
#include "platform/oradb/orasortorder.h"
#include "platform/oradb/orasubquery.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace OraDb {

namespace {

// '' is NULL; seq.NextVal draws from the sequence
// store and seq.CurrVal repeats this session's last draw; sysdate and
// systimestamp are the clock.
void rewriteAtoms(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node &n = level[i];
        // Only the bare pair of quotes matches; '''' is a string holding one quote and stays.
        if (n.kind == Node::String && n.text == QLatin1StringView("''")) {
            n = word(QStringLiteral("NULL"));
        } else if ((n.isWord(QLatin1StringView("nextval")) || n.isWord(QLatin1StringView("currval"))) && i >= 2
                   && level[i - 1].isOp(QLatin1StringView(".")) && level[i - 2].kind == Node::Word) {
            // In hr.seq.nextval the word nextval is at index 4, so first starts at 2 and the loop
            // takes it to 0. The name comes from index 2, and the five nodes become ora_nextval
            // and its group ('seq').
            std::size_t first = i - 2;
            while (first >= 2 && level[first - 1].isOp(QLatin1StringView(".")) && level[first - 2].kind == Node::Word)
                first -= 2; // schema-qualified name: the sequence is the last part
            const QString name = level[i - 2].text;
            const QString function = n.isWord(QLatin1StringView("nextval")) ? QStringLiteral("ora_nextval") : QStringLiteral("ora_currval");
            Nodes call{word(function), group({{Node::String, u'\'' + name + u'\'', {}}})};
            level.erase(level.begin() + first, level.begin() + i + 1);
            level.insert(level.begin() + first, call.begin(), call.end());
            // Points at the new argument group, so the loop goes on with the node after the call.
            i = first + 1;
        } else if ((n.isWord(QLatin1StringView("sysdate")) || n.isWord(QLatin1StringView("systimestamp")))
                   && !(i > 0 && level[i - 1].isOp(QLatin1StringView(".")))) {
            // After a dot the word is a column, as in t.sysdate, and is left alone. The
            // parentheses are part of the word's text here, so later steps see one word and no
            // group.
            n = word(n.isWord(QLatin1StringView("sysdate")) ? QStringLiteral("ora_sysdate()") : QStringLiteral("ora_systimestamp()"));
        } else if (n.isWord(QLatin1StringView("minus"))) {
            n = word(QStringLiteral("EXCEPT"));
        }
    }
}

// x = ANY (...) and x = SOME (...) are x IN (...), x <> ALL (...) is
// x NOT IN (...), NULLs alike; the other quantified comparisons are refused by name.
void rewriteQuantifiedComparisons(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const auto op = previousSignificant(level, i);
        const std::size_t list = skipBlanks(level, i + 1);
        // Needs an operator before the word and a parenthesised list after it; the word any used
        // elsewhere is not touched.
        if (!op || list >= level.size() || level[list].kind != Node::Group) continue;
        const bool in = isWordIn(level[i], {"any", "some"}) && level[*op].isOp(QLatin1StringView("="));
        // The lexer has already turned ^= into <>, so two spellings are enough here.
        const bool notIn = level[i].isWord(QLatin1StringView("all")) && (level[*op].isOp(QLatin1StringView("<>")) || level[*op].isOp(QLatin1StringView("!=")));
        if (!in && !notIn) continue;
        // Removes the operator, the quantifier and the blanks between, but keeps the list. In x =
        // ANY (1,2) the nodes from = up to the group give way to IN, and i lands on the group.
        level.erase(level.begin() + *op, level.begin() + list);
        const Nodes replacement = notIn ? Nodes{space(), word(QStringLiteral("NOT")), space(), word(QStringLiteral("IN")), space()}
                                        : Nodes{space(), word(QStringLiteral("IN")), space()};
        level.insert(level.begin() + *op, replacement.begin(), replacement.end());
        i = *op + replacement.size();
    }
}

// ALTER TABLE t ADD (column ...) is ALTER TABLE t ADD column ... for SQLite,
// which adds one column at a time; MODIFY it has not.
bool rewriteAlterTable(Nodes &nodes, const std::vector<std::size_t> &sig, QString &error)
{
    if (sig.size() < 5 || !nodes[sig[0]].isWord(QLatin1StringView("alter")) || !nodes[sig[1]].isWord(QLatin1StringView("table"))) return true;
    // In ALTER TABLE hr.emp ADD (c NUMBER) the significant node 3 is the dot, so k moves to 5, the
    // word ADD. Without a schema k stays 3.
    std::size_t k = 3; // past the table's name, perhaps schema-qualified
    while (k + 1 < sig.size() && nodes[sig[k]].isOp(QLatin1StringView("."))) k += 2;
    if (k >= sig.size()) return true;
    if (nodes[sig[k]].isWord(QLatin1StringView("modify"))) {
        error = QStringLiteral("ORA-00900: statement not supported by the embedded database: ALTER TABLE ... MODIFY");
        return false;
    }
    // Only a single group that ends the statement is unwrapped. Other forms, such as ADD c NUMBER
    // without parentheses, pass on unchanged.
    if (!nodes[sig[k]].isWord(QLatin1StringView("add")) || k + 2 != sig.size() || nodes[sig[k + 1]].kind != Node::Group) return true;
    // A copy, because erasing the group below destroys its children.
    const Nodes columns = nodes[sig[k + 1]].children;
    if (listItems(columns, 0, columns.size()).size() > 1) {
        error = QStringLiteral("ORA-00900: statement not supported by the embedded database: ALTER TABLE ... ADD of several columns at once");
        return false;
    }
    nodes.erase(nodes.begin() + sig[k + 1]);
    nodes.insert(nodes.begin() + sig[k + 1], columns.begin(), columns.end());
    return true;
}

// DATE 'yyyy-mm-dd' is a date at midnight, in the form dates travel in.
bool rewriteDateLiterals(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("date"))) continue;
        const std::size_t k = skipBlanks(level, i + 1);
        if (k >= level.size() || level[k].kind != Node::String) continue;
        // The quotes are cut off first. One-digit months and days are accepted, so DATE '2024-3-5'
        // becomes '2024-03-05 00:00:00', while a day that does not exist, such as 2023-02-30, is
        // refused.
        const QDate d = QDate::fromString(level[k].text.mid(1, level[k].text.size() - 2), QStringLiteral("yyyy-M-d"));
        if (!d.isValid()) { error = QStringLiteral("ORA-01861: literal does not match format string"); return false; }
        // In a Qt date format two single quotes write one, which gives the result its SQL quotes
        // back.
        level[k].text = d.toString(QStringLiteral("''yyyy-MM-dd 00:00:00''"));
        level.erase(level.begin() + i, level.begin() + k);
    }
    return true;
}

// LISTAGG(value [, separator]) WITHIN GROUP (ORDER BY key [ASC|DESC] [NULLS FIRST|LAST], ...)
// becomes ora_listagg(value, separator, key, how, ...), how being 1 for
// descending, plus 2 for NULLS FIRST or 4 for NULLS LAST.
bool rewriteListagg(Nodes &level, QString &error)
{
    const QLatin1StringView form("LISTAGG takes WITHIN GROUP (ORDER BY ...) and no OVER clause here");
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("listagg"))) continue;
        // Each index lies beyond the one before, even past the end, so testing order against the
        // size below also covers args, within and groupWord.
        const std::size_t args = skipBlanks(level, i + 1);
        const std::size_t within = skipBlanks(level, args + 1);
        const std::size_t groupWord = skipBlanks(level, within + 1);
        const std::size_t order = skipBlanks(level, groupWord + 1);
        if (order >= level.size() || level[args].kind != Node::Group || !level[within].isWord(QLatin1StringView("within"))
            || !level[groupWord].isWord(QLatin1StringView("group")) || level[order].kind != Node::Group) {
            error = form;
            return false;
        }
        const Nodes &terms = level[order].children;
        const std::size_t orderWord = skipBlanks(terms, 0);
        const std::size_t by = skipBlanks(terms, orderWord + 1);
        const std::size_t after = skipBlanks(level, order + 1);
        if (by >= terms.size() || !terms[orderWord].isWord(QLatin1StringView("order")) || !terms[by].isWord(QLatin1StringView("by"))
            || (after < level.size() && level[after].isWord(QLatin1StringView("over")))) {
            error = form;
            return false;
        }
        // A copy, since the level's nodes are replaced at the end; terms still refers into them
        // and must not be used after the erase.
        Nodes call = level[args].children;
        // The sort keys follow in pairs from the third argument on, so an omitted separator has to
        // be filled in with NULL to keep the positions.
        if (listItems(call, 0, call.size()).size() == 1) call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, word(QStringLiteral("NULL"))});
        for (const auto &[b, e] : listItems(terms, by + 1, terms.size())) {
            int how = 0;
            std::size_t exprEnd = e;
            // Reads the sort words backwards from the end of the term and stops at the first node
            // that belongs to the expression. For ename DESC NULLS LAST, LAST adds 4 and DESC adds
            // 1, so how is 5 and the key is ename.
            for (std::size_t k = e; k > b; --k) {
                const Node &n = terms[k - 1];
                if (n.isBlank()) continue;
                if (!isSortWord(n)) break;
                if (n.isWord(QLatin1StringView("desc"))) how |= 1;
                if (n.isWord(QLatin1StringView("first"))) how |= 2;
                if (n.isWord(QLatin1StringView("last"))) how |= 4;
                exprEnd = k - 1;
            }
            call.push_back({Node::Comma, QStringLiteral(","), {}});
            call.insert(call.end(), terms.begin() + b, terms.begin() + exprEnd);
            call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, {Node::Number, QString::number(how), {}}});
        }
        const Nodes replacement{word(QStringLiteral("ora_listagg")), group(std::move(call))};
        level.erase(level.begin() + i, level.begin() + order + 1);
        level.insert(level.begin() + i, replacement.begin(), replacement.end());
    }
    return true;
}

// A number literal beyond NUMBER's range, which SQLite would read as infinity.
bool checkNumberLiterals(const Nodes &level, QString &error)
{
    for (const Node &n : level) {
        if (n.kind == Node::Number && beyondRange(n.text)) {
            error = QStringLiteral("ORA-01426: numeric overflow");
            return false;
        }
    }
    return true;
}

// IN () has no expression to compare with; SQLite takes it as false.
bool checkInLists(const Nodes &level, QString &error)
{
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        const std::size_t list = skipBlanks(level, i + 1);
        // Blanks and comments do not count as content, so IN ( ) is refused too. A list from = ANY
        // () has become IN () by now and gets the same message.
        if (level[i].isWord(QLatin1StringView("in")) && list < level.size() && level[list].kind == Node::Group
            && significant(level[list].children).empty()) {
            error = QStringLiteral("ORA-00936: missing expression");
            return false;
        }
    }
    return true;
}

// INSERT INTO t (a, a): SQLite writes the last value given.
bool checkInsertColumns(const Nodes &nodes, const std::vector<std::size_t> &sig, QString &error)
{
    std::size_t k = 3; // INSERT INTO name [. name] (columns)
    while (k + 1 < sig.size() && nodes[sig[k]].isOp(QLatin1StringView("."))) k += 2;
    if (sig.size() <= k || !nodes[sig[0]].isWord(QLatin1StringView("insert")) || nodes[sig[k]].kind != Node::Group) return true;
    QSet<QString> names;
    for (const Node &n : nodes[sig[k]].children) {
        // Skips commas and blanks, and quoted names as well. Plain names are compared in upper
        // case, so (a, A) counts as a duplicate.
        if (n.kind != Node::Word) continue;
        if (names.contains(n.text.toUpper())) {
            error = QStringLiteral("ORA-00957: duplicate column name: %1").arg(n.text.toUpper());
            return false;
        }
        names.insert(n.text.toUpper());
    }
    return true;
}

// CAST(x AS NUMBER(p,s)) becomes ora_cast_number(x, p, s), which rounds to
// s places and refuses more digits than p allows; SQLite would only give
// x numeric affinity. INTEGER, INT and SMALLINT are NUMBER(38).
void rewriteNumberCasts(Nodes &level)
{
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("cast"))) continue;
        const std::size_t argsAt = skipBlanks(level, i + 1);
        if (argsAt >= level.size() || level[argsAt].kind != Node::Group) continue;
        const Nodes &args = level[argsAt].children;
        const std::vector<std::size_t> sig = significant(args);
        // The shortest cast has three significant nodes: the value, AS and the type.
        if (sig.size() < 3) continue;
        std::size_t as = sig.size();
        // The last AS at this level wins, as the type follows it. The AS of a nested cast lies in
        // a group of its own and is not seen.
        for (std::size_t k = 0; k < sig.size(); ++k)
            if (args[sig[k]].isWord(QLatin1StringView("as"))) as = k;
        if (as + 1 >= sig.size()) continue;
        const Node &type = args[sig[as + 1]];
        const bool whole = type.isWord(QLatin1StringView("integer")) || type.isWord(QLatin1StringView("int"))
            || type.isWord(QLatin1StringView("smallint"));
        const bool number = type.isWord(QLatin1StringView("number")) || type.isWord(QLatin1StringView("decimal"));
        const bool sized = as + 3 == sig.size() && args[sig[as + 2]].kind == Node::Group;
        // INTEGER, INT and SMALLINT are taken only without a size, NUMBER with or without one. A
        // cast to another type, such as VARCHAR2(10), stays as written.
        if (!(whole && as + 2 == sig.size()) && !(number && (as + 2 == sig.size() || sized))) continue;
        // Takes the value up to AS. CAST(x AS NUMBER(5,2)) then gets the size appended and becomes
        // ora_cast_number(x, 5, 2); plain NUMBER passes the value alone.
        Nodes call(args.begin(), args.begin() + sig[as]);
        const Node comma{Node::Comma, QStringLiteral(","), {}};
        if (whole) {
            call.insert(call.end(), {comma, {Node::Number, QStringLiteral("38"), {}}, comma, {Node::Number, QStringLiteral("0"), {}}});
        } else if (sized) {
            const Nodes &size = args[sig[as + 2]].children;
            call.push_back(comma);
            call.insert(call.end(), size.begin(), size.end());
            // A size without a scale means whole numbers, so NUMBER(5) passes 5 and 0.
            if (listItems(size, 0, size.size()).size() == 1) call.insert(call.end(), {comma, {Node::Number, QStringLiteral("0"), {}}});
        }
        level[i] = word(QStringLiteral("ora_cast_number"));
        // The references args and type point into the children replaced here, so call must be
        // complete before this line.
        level[argsAt].children = std::move(call);
    }
}

// hidden is given for the top level of a query, which may sort by hidden columns.
bool rewriteLevel(Nodes &level, int *hidden, const ColumnTypes &columns, TextOrder order, QString &error)
{
    // Inner groups go first, so a level is rewritten when its groups are already in their final
    // form for this pass. They get no hidden counter, as only the outermost query may add hidden
    // columns.
    for (Node &n : level)
        if (n.kind == Node::Group && !rewriteLevel(n.children, nullptr, columns, order, error)) return false;
    rewriteAtoms(level);
    // Comes before checkInLists, which relies on quantified lists having become IN lists.
    rewriteQuantifiedComparisons(level);
    if (!rewriteForms(level, error)) return false;
    rewriteOrderBy(level, columns, order);
    rewriteNumberCasts(level);
    // The chain stops at the first step that returns false, with error set by it. Steps without a
    // result are joined by a comma with true, so they run in their place and never stop the chain.
    // Moving a step changes what the later ones see.
    return checkNumberLiterals(level, error) && checkInLists(level, error) && rewriteDateLiterals(level, error) && rewriteListagg(level, error)
        && (collateExtremes(level, columns), true) && rewriteArithmetic(level, columns.timestamps, error) && collateComparisons(level, columns, order, error) && checkSingleGroup(level, error)
        && (rewriteNumberComparisons(level, columns.numbers), rewritePaddedComparisons(level, columns), true)
        && rewriteRownum(level, hidden, error);
}

// Oracle draws one value per row however often a row names seq.NEXTVAL, and
// a row that names it gives CURRVAL that value too, wherever CURRVAL stands:
// the first mention draws, the later ones repeat it.
void collectNextval(const Nodes &nodes, QSet<QString> &names)
{
    // Looks for the calls rewriteAtoms has written. The key is the argument's text in upper case
    // with its quotes, so s.nextval and S.nextval count as one sequence.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].kind == Node::Group) collectNextval(nodes[i].children, names);
        else if (nodes[i].isWord(QLatin1StringView("ora_nextval")) && i + 1 < nodes.size() && nodes[i + 1].kind == Node::Group
                 && !nodes[i + 1].children.empty())
            names.insert(nodes[i + 1].children.front().text.toUpper());
    }
}

// Needs the names from collectNextval first, because CURRVAL may stand before NEXTVAL. In SELECT
// s.currval, s.nextval the first becomes ora_nextval and the second ora_samenextval. The set drawn
// is shared through the recursion, so a mention inside parentheses counts as well.
void repeatNextval(Nodes &nodes, const QSet<QString> &drawing, QSet<QString> &drawn)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node &n = nodes[i];
        if (n.kind == Node::Group) {
            repeatNextval(n.children, drawing, drawn);
        } else if ((n.isWord(QLatin1StringView("ora_nextval")) || n.isWord(QLatin1StringView("ora_currval"))) && i + 1 < nodes.size()
                   && nodes[i + 1].kind == Node::Group && !nodes[i + 1].children.empty()) {
            const QString name = nodes[i + 1].children.front().text.toUpper();
            // Without a NEXTVAL in the statement, CURRVAL keeps its meaning of the session's last
            // draw.
            if (!drawing.contains(name)) continue;
            n.text = drawn.contains(name) ? QStringLiteral("ora_samenextval") : QStringLiteral("ora_nextval");
            drawn.insert(name);
            ++i;
        }
    }
}

void collectQuoted(const Nodes &nodes, QSet<QString> &names)
{
    for (const Node &n : nodes) {
        // Gives the bare name: the outer quotes go and a doubled quote inside becomes one, so
        // "a""b" is stored as a"b.
        if (n.kind == Node::Quoted) names.insert(n.text.mid(1, n.text.size() - 2).replace(QLatin1StringView("\"\""), QLatin1StringView("\"")));
        else if (n.kind == Node::Group) collectQuoted(n.children, names);
    }
}

// Placeholders are numbered in the order written (Qt binds a value per
// placeholder written, a repeated name as often), so that a rewrite that
// repeats or moves an expression keeps each placeholder's value.
void numberPlaceholders(Nodes &nodes, int &count)
{
    for (Node &n : nodes) {
        // Counts depth first, which is the written order: a = :x AND (b = :x OR c = ?) becomes ?1,
        // ?2 and ?3, the repeated :x getting two numbers.
        if (n.kind == Node::Param) n.text = u'?' + QString::number(++count);
        else if (n.kind == Node::Group) numberPlaceholders(n.children, count);
    }
}

// Returns true when the statement is a CREATE or DROP SEQUENCE and t describes it; translate then
// stops without producing SQL. Otherwise t is left as it was.
bool sequenceStatement(const Nodes &nodes, const std::vector<std::size_t> &sig, Translation &t)
{
    // An index past the end simply does not match, so the option loop can look ahead freely.
    auto w = [&](std::size_t k, QLatin1StringView s) { return k < sig.size() && nodes[sig[k]].isWord(s); };
    if (sig.size() < 3 || !w(1, QLatin1StringView("sequence"))) return false;
    if (w(0, QLatin1StringView("drop"))) {
        t.kind = Translation::DropSequence;
        t.sequence = nodes[sig[2]].text;
        return true;
    }
    if (!w(0, QLatin1StringView("create"))) return false;
    t.kind = Translation::CreateSequence;
    t.sequence = nodes[sig[2]].text;
    // The number, perhaps negative, at significant index k.
    const auto number = [&](std::size_t k) -> std::optional<qint64> {
        // The lexer gives a minus sign as a separate operator, so INCREMENT BY -5 has its number
        // one node further on.
        const bool negative = k < sig.size() && nodes[sig[k]].isOp(QLatin1StringView("-"));
        if (negative) ++k;
        if (k >= sig.size() || nodes[sig[k]].kind != Node::Number) return std::nullopt;
        bool ok = false;
        const qint64 v = nodes[sig[k]].text.toLongLong(&ok);
        // Fractions and values beyond 64 bits do not convert and count as no number.
        return ok ? std::optional<qint64>(negative ? -v : v) : std::nullopt;
    };
    SequenceOptions &o = t.sequenceOptions;
    // Moves one node at a time. Operands already read match no branch and are passed over, and so
    // are options not listed here, such as CACHE 20.
    for (std::size_t k = 3; k < sig.size(); ++k) {
        if (w(k, QLatin1StringView("start")) && w(k + 1, QLatin1StringView("with")) && number(k + 2)) {
            o.start = *number(k + 2);
            o.startGiven = true;
        } else if (w(k, QLatin1StringView("increment")) && w(k + 1, QLatin1StringView("by")) && number(k + 2)) {
            o.increment = *number(k + 2);
        } else if (w(k, QLatin1StringView("maxvalue"))) {
            // Without a readable number this leaves the bound empty.
            o.maxValue = number(k + 1);
        } else if (w(k, QLatin1StringView("minvalue"))) {
            o.minValue = number(k + 1);
        } else if (w(k, QLatin1StringView("cycle")) || w(k, QLatin1StringView("nocycle"))) {
            o.cycle = w(k, QLatin1StringView("cycle"));
        }
    }
    return true;
}

bool readOnlyTransaction(const Nodes &nodes, const std::vector<std::size_t> &sig)
{
    static const QLatin1StringView words[] = {QLatin1StringView("set"), QLatin1StringView("transaction"),
                                              QLatin1StringView("read"), QLatin1StringView("only")};
    // The exact length keeps the index into words in range and leaves longer SET TRANSACTION forms
    // unmatched.
    if (sig.size() != std::size(words)) return false;
    for (std::size_t i = 0; i < sig.size(); ++i)
        if (!nodes[sig[i]].isWord(words[i])) return false;
    return true;
}

// ALTER SESSION SET parameter = value: the session parameters the embedded
// database keeps (NLS_DATE_LANGUAGE, NLS_SORT, NLS_TERRITORY), and those it
// takes as they already are (NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS', the
// form dates take here, and NLS_COMP = BINARY); anything else is refused by name.
bool sessionStatement(const Nodes &nodes, const std::vector<std::size_t> &sig, Translation &t)
{
    // A true result means that the statement is an ALTER SESSION and has been dealt with, which
    // includes a refusal with t.error set.
    if (sig.size() < 2 || !nodes[sig[0]].isWord(QLatin1StringView("alter")) || !nodes[sig[1]].isWord(QLatin1StringView("session")))
        return false;
    t.kind = Translation::SetSession;
    auto parameter = [&](const char *name) { return sig.size() > 3 && nodes[sig[3]].isWord(QLatin1StringView(name)); };
    QStringList words;
    // The value starts after ALTER SESSION SET name =, at significant index 5, and may run over
    // several nodes.
    for (std::size_t k = 5; k < sig.size(); ++k) {
        const Node &n = nodes[sig[k]];
        words << (n.kind == Node::String || n.kind == Node::Quoted ? n.text.mid(1, n.text.size() - 2) : n.text);
    }
    // Upper case and single blanks make 'yyyy-mm-dd hh24:mi:ss' equal to the accepted date format.
    const QString value = words.join(u' ').simplified().toUpper();
    const bool kept = parameter("nls_date_language") || parameter("nls_sort") || parameter("nls_territory");
    const bool asThey = (parameter("nls_date_format") && value == QLatin1StringView("YYYY-MM-DD HH24:MI:SS"))
        || (parameter("nls_comp") && value == QLatin1StringView("BINARY"));
    // The length is tested first, so indexes 2 and 4 exist when they are read.
    if (sig.size() < 6 || !nodes[sig[2]].isWord(QLatin1StringView("set")) || !nodes[sig[4]].isOp(QLatin1StringView("="))
        || !(kept || asThey)) {
        t.error = QStringLiteral("ORA-00900: the embedded database sets only NLS_DATE_LANGUAGE, NLS_SORT, NLS_TERRITORY, "
                                 "NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS' and NLS_COMP = BINARY by ALTER SESSION");
        return true;
    }
    // Stays true for NLS_DATE_FORMAT and NLS_COMP, whose accepted values are already in force and
    // need nothing stored.
    bool known = true;
    if (parameter("nls_date_language")) {
        t.dateLanguage = dateLanguageNamed(value);
        known = t.dateLanguage.has_value();
    } else if (parameter("nls_sort")) {
        t.sort = linguisticSortNamed(value, known);
    } else if (parameter("nls_territory")) {
        t.territory = territoryNamed(value);
        known = t.territory.has_value();
    }
    if (!known) t.error = QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified");
    return true;
}

}

// Callers must look at error before using the rest. For a kind settled early, such as Commit or
// CreateSequence, the function returns before any SQL is written.
Translation translate(const QString &oracleSql, quint64 numberParameters, const ColumnTypes &columns, TextOrder order)
{
    Translation t;
    // SQLite would end the statement at the NUL and run what stands before it.
    if (oracleSql.contains(QChar(0))) { t.error = QStringLiteral("ORA-00911: invalid character (NUL) in the statement"); return t; }
    QString text = oracleSql.trimmed();
    // Removes one closing semicolon; further ones stay in the text and are read as operators.
    if (text.endsWith(u';')) text.chop(1);
    Nodes nodes;
    if (!parseNodes(text, nodes, t.error)) return t;
    const std::vector<std::size_t> sig = significant(nodes);
    if (sig.empty()) { t.error = QStringLiteral("empty statement"); return t; }

    const Node head = nodes[sig[0]]; // a copy: the rewrites below move the nodes
    const bool onlyWork = sig.size() == 1 || (sig.size() == 2 && nodes[sig[1]].isWord(QLatin1StringView("work")));
    if (onlyWork && head.isWord(QLatin1StringView("commit"))) { t.kind = Translation::Commit; return t; }
    if (onlyWork && head.isWord(QLatin1StringView("rollback"))) { t.kind = Translation::Rollback; return t; }
    if (readOnlyTransaction(nodes, sig)) { t.kind = Translation::ReadOnlyTransaction; return t; }
    // The first two return true when they have handled the statement, the last two false when they
    // refuse it; either way t is ready to return.
    if (sequenceStatement(nodes, sig, t) || sessionStatement(nodes, sig, t) || !checkOracleDialect(nodes, t.error)
        || !rewriteAlterTable(nodes, sig, t.error))
        return t;

    // Judged by the first word as written, so TRUNCATE counts as DDL even though it runs as a
    // DELETE. Sequence and session statements have returned before this.
    t.ddl = head.isWord(QLatin1StringView("create")) || head.isWord(QLatin1StringView("drop"))
        || head.isWord(QLatin1StringView("alter")) || head.isWord(QLatin1StringView("truncate"));
    if (head.isWord(QLatin1StringView("truncate"))) {
        if (sig.size() < 3 || !nodes[sig[1]].isWord(QLatin1StringView("table"))) {
            t.error = QStringLiteral("ORA-03290: Invalid truncate command - missing CLUSTER or TABLE keyword");
            return t;
        }
        // SQLite has no TRUNCATE; an unfiltered DELETE empties the table the same way.
        nodes.erase(nodes.begin(), nodes.begin() + sig[1] + 1);
        nodes.insert(nodes.begin(), word(QStringLiteral("DELETE FROM")));
    }
    // Oracle allows DELETE t, while SQLite requires FROM. A rewritten TRUNCATE is not caught here,
    // since head still holds its original word.
    if (head.isWord(QLatin1StringView("delete")) && sig.size() > 1 && !nodes[sig[1]].isWord(QLatin1StringView("from")))
        nodes.insert(nodes.begin() + sig[1], {word(QStringLiteral("FROM")), space()});

    if (!checkNamedColumns(nodes, t.error)) return t;
    nameColumnsAsOracle(nodes);
    collectQuoted(nodes, t.quotedNames);
    int placeholders = 0;
    // From here on a placeholder carries its own number, so rewriteOuterJoins and rewriteLevel may
    // copy or move it.
    numberPlaceholders(nodes, placeholders);
    if (!checkInsertColumns(nodes, sig, t.error) || !rewriteOuterJoins(nodes, columns, t.error) || !checkBranchTypes(nodes, columns, t.error))
        return t;
    t.comparedParameters = markNumberParameters(nodes, numberParameters, columns.numbers, t.numberColumnParameters);
    guardScalarSubqueries(nodes);
    // Only a statement that begins with SELECT passes the counter for hidden columns; others pass
    // null.
    if (!rewriteLevel(nodes, head.isWord(QLatin1StringView("select")) ? &t.hiddenColumns : nullptr, columns, order, t.error))
        return t;
    renameIntervalAggregates(nodes, columns);
    QSet<QString> drawing, drawn;
    // Has to follow rewriteLevel, where sequence references become the calls these two passes look
    // for. The whole statement is collected before anything is changed.
    collectNextval(nodes, drawing);
    repeatNextval(nodes, drawing, drawn);
    t.exactColumns = keepExactDigits(nodes, head.isWord(QLatin1StringView("select")));
    emitSql(nodes, t.sql, t.error);
    // Works on the finished text, not on the nodes, and so comes after emitSql.
    if (t.ddl) t.sql = addColumnChecks(t.sql, &t.after);
    return t;
}

}
