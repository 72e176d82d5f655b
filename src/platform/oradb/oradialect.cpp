/*
 * Turns away statements before SQLite can run them: those only SQLite would accept get the error
 * code Oracle has for them, and Oracle's own forms that the embedded database does not run are
 * named in the message. checkOracleDialect judges the statement by its first words, then
 * checkLevel walks the tree of nodes, going into each parenthesised group and asking missingForm
 * about the words it meets. The first objection ends the walk: its message is left in error and
 * false is handed up through every level. Nodes are only read, never changed.
 */
#include "platform/oradb/oradialect.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

// A prefix: the name of the refused form follows it, as in "...database: FETCH FIRST".
const QLatin1StringView kNotSupported("ORA-00900: statement not supported by the embedded database: ");

// Its result is always false, so a check can set the message and give up in one return statement.
bool fail(QString &error, const QString &message)
{
    error = message;
    return false;
}

// SQLite's functions that Oracle has not (Oracle's own are registered by the driver or are SQLite's under the same name).
bool isSqliteFunction(const Node &n)
{
    // Several of these are also operators or plausible column names (like, date, total), so the
    // name alone proves nothing. The caller asks only about a word that stands before a
    // parenthesis and does not follow an operand.
    return isWordIn(n, {"ifnull", "iif", "typeof", "group_concat", "string_agg", "total", "strftime", "date", "time", "datetime",
                        "julianday", "unixepoch", "timediff", "hex", "unhex", "printf", "format", "unicode", "char", "last_insert_rowid",
                        "changes", "total_changes", "glob", "like", "likelihood", "likely", "unlikely", "quote", "random", "randomblob",
                        "zeroblob", "sqlite_version", "sqlite_source_id", "sqlite_offset", "sqlite_compileoption_get",
                        "sqlite_compileoption_used", "load_extension", "octet_length", "substring", "pi", "ceiling", "log2", "log10",
                        "degrees", "radians", "pow", "json", "json_array", "json_object", "json_extract", "json_each", "json_tree"});
}

// Oracle's forms that the embedded database does not run, named by the words that start them.
QString missingForm(const Nodes &level, std::size_t i)
{
    // May be level.size() when nothing follows, so both tests below check the bound before they
    // read the node.
    const std::size_t next = skipBlanks(level, i + 1);
    const auto followedBy = [&](std::initializer_list<const char *> words) { return next < level.size() && isWordIn(level[next], words); };
    const bool group = next < level.size() && level[next].kind == Node::Group;
    const Node &n = level[i];
    if (n.isWord(QLatin1StringView("for")) && followedBy({"update"})) return QStringLiteral("SELECT ... FOR UPDATE");
    // The word alone is not enough, since a column may bear the name; what follows it must fit the
    // clause too.
    if (isWordIn(n, {"pivot", "unpivot"}) && (group || followedBy({"include", "exclude", "xml"}))) return n.text.toUpper();
    if (n.isWord(QLatin1StringView("sample")) && group) return QStringLiteral("SAMPLE");
    if (n.isWord(QLatin1StringView("as")) && followedBy({"of"})) return QStringLiteral("AS OF (flashback query)");
    if (n.isWord(QLatin1StringView("fetch")) && followedBy({"first", "next"})) return QStringLiteral("FETCH FIRST");
    if (isWordIn(n, {"cross", "outer"}) && followedBy({"apply"})) return n.text.toUpper() + QStringLiteral(" APPLY");
    const auto p = previousSignificant(level, i);
    // The operator before it is required so that UNION ALL (SELECT ...) is not taken for a
    // comparison. = ANY and <> ALL pass, while > ANY (1, 2) is reported as "> ANY (...)", and =
    // ALL and <> ANY are refused as well.
    if (isWordIn(n, {"any", "some", "all"}) && group && p && level[*p].kind == Node::Op) { // = ANY and <> ALL are IN and NOT IN
        const Node &op = level[*p];
        const bool in = !n.isWord(QLatin1StringView("all")) && op.isOp(QLatin1StringView("="));
        const bool notIn = n.isWord(QLatin1StringView("all")) && (op.isOp(QLatin1StringView("<>")) || op.isOp(QLatin1StringView("!=")));
        if (!in && !notIn) return op.text + u' ' + n.text.toUpper() + QStringLiteral(" (...)");
    }
    // An empty string means that no such form starts at i.
    return {};
}

bool checkLevel(const Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node &n = level[i];
        const std::size_t next = skipBlanks(level, i + 1);
        if (n.kind == Node::Group) {
            if (!checkLevel(n.children, error)) return false;
            continue;
        }
        // An operator || is neither in the list nor equal to a single |, so concatenation passes.
        if (n.kind == Node::Op && (QStringView(u"%&~[]`").contains(n.text) || n.text == QLatin1StringView("==")
                                   || n.text == QLatin1StringView("|")))
            return fail(error, QStringLiteral("ORA-00911: invalid character"));
        if (n.kind != Node::Word) continue;
        const auto p = previousSignificant(level, i);
        const bool afterOperand = p && isOperandEnd(level[*p]);
        const bool call = !afterOperand && next < level.size() && level[next].kind == Node::Group;
        if (call && isSqliteFunction(n)) return fail(error, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(n.text.toUpper()));
        // SQLite's MIN and MAX of several arguments are Oracle's LEAST and GREATEST.
        if (call && isWordIn(n, {"min", "max"}) && listItems(level[next].children, 0, level[next].children.size()).size() > 1)
            return fail(error, QStringLiteral("ORA-00909: invalid number of arguments: %1").arg(n.text.toUpper()));
        if (const QString form = missingForm(level, i); !form.isEmpty()) return fail(error, kNotSupported + form);
        // A column named limit passes unless it follows an operand and comes before a number or
        // parameter.
        if (afterOperand && n.isWord(QLatin1StringView("limit")) && next < level.size()
            && (level[next].kind == Node::Number || level[next].kind == Node::Param))
            return fail(error, QStringLiteral("ORA-00933: SQL command not properly ended near \"%1\"").arg(n.text));
        if (afterOperand && isWordIn(n, {"glob", "regexp", "isnull", "notnull"}))
            return fail(error, QStringLiteral("ORA-00920: invalid relational operator"));
        // Catches IS DISTINCT FROM and IS NOT DISTINCT FROM; SELECT DISTINCT and COUNT(DISTINCT x)
        // have no such word before them.
        if (n.isWord(QLatin1StringView("distinct")) && p && isWordIn(level[*p], {"is", "not"}))
            return fail(error, QStringLiteral("ORA-00908: missing NULL keyword"));
    }
    // Each SELECT has its FROM (DUAL for none).
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("select"))) continue;
        // The search stays on this level, so the FROM of a subquery or of EXTRACT(YEAR FROM d)
        // does not count. It stops at a set operator, so in SELECT 1 UNION SELECT 2 FROM dual the
        // first SELECT is refused.
        std::size_t k = i + 1;
        while (k < level.size() && !isWordIn(level[k], {"from", "union", "intersect", "minus", "except"})) ++k;
        if (k == level.size() || !level[k].isWord(QLatin1StringView("from")))
            return fail(error, QStringLiteral("ORA-00923: FROM keyword not found where expected"));
    }
    return true;
}

}

bool checkOracleDialect(const Nodes &nodes, QString &error)
{
    // Indices into nodes, not nodes themselves; a statement without any passes.
    const std::vector<std::size_t> sig = significant(nodes);
    if (sig.empty()) return true;
    const Node &head = nodes[sig[0]];
    // Only the first word is compared, so the VALUES of an INSERT and a call of REPLACE within a
    // query are unaffected.
    if (isWordIn(head, {"pragma", "vacuum", "attach", "detach", "reindex", "replace", "values", "release"}))
        return fail(error, QStringLiteral("ORA-00900: invalid SQL statement"));
    if (head.isWord(QLatin1StringView("insert")) && sig.size() > 1 && nodes[sig[1]].isWord(QLatin1StringView("or")))
        return fail(error, QStringLiteral("ORA-00925: missing INTO keyword"));
    if (isWordIn(head, {"merge", "grant", "revoke", "comment", "call", "lock", "declare", "begin", "explain", "flashback", "purge",
                        "rename", "audit", "noaudit"}))
        return fail(error, kNotSupported + head.text.toUpper() + (isWordIn(head, {"declare", "begin"}) ? QStringLiteral(" (PL/SQL)") : QString()));
    return checkLevel(nodes, error);
}

}
