/*
 * Turns SQLite's error texts into Oracle's by matching them against an ordered table of regular
 * expressions and filling the captured names into a template. oracleMessage first tries the cases
 * that need more than a template (old width checks, NOT NULL, a delete refused by a foreign key),
 * then the table, and hands back a text that nothing matches. oracleSyntaxError refines two of the
 * table's results from the statement as written and the place of the error, so it depends on the
 * table's exact wording. The compiled patterns are function-local statics, built on first use and
 * shared by later calls.
 */
#include "platform/oradb/oraerrors.h"

#include <QRegularExpression>

namespace OraDb {

namespace {

// One entry of kRules. A message with text needs as many placeholders as its pattern has capturing
// groups, as the captures are filled in one after another; groups not to be shown are written
// (?:...). An empty message marks a rule whose two captures are counts to be compared.
struct Rule {
    const char *pattern;  // SQLite's message
    const char *message;  // Oracle's, %1... the pattern's captures
    bool upper = false;   // the captures are names Oracle shows in capitals
};

// A condition as it was written, without what the translation added to
// comparisons with numbers (a check of the compared text, a cast).
QString asWritten(QString sql)
{
    // For example, ora_number_check(A) AND CAST(A AS NUMERIC) > 5 comes back as A > 5. Neither
    // pattern crosses an inner parenthesis, so a check or cast around a nested call stays in the
    // text.
    static const QRegularExpression check(QStringLiteral("ora_number_check\\([^()]*\\) AND "));
    static const QRegularExpression cast(QStringLiteral("CAST\\(([^()]*) AS NUMERIC\\)"));
    return sql.remove(check).replace(cast, QStringLiteral("\\1"));
}

// In the order tried; the first that matches gives the message.
const Rule kRules[] = {
    {"^UNIQUE constraint failed: (.+)$", "ORA-00001: unique constraint (%1) violated"},
    {"^CHECK constraint failed: (.+)$", "ORA-02290: check constraint (%1) violated"},
    {"^FOREIGN KEY constraint failed$", "ORA-02291: integrity constraint violated - parent key not found"},
    {"^no such column: (.+)$", "ORA-00904: \"%1\": invalid identifier"},
    {"^no such table: (?:\\w+\\.)?(.+)$", "ORA-00942: table or view does not exist: %1"},
    {"^no such view: (?:\\w+\\.)?(.+)$", "ORA-00942: table or view does not exist: %1"},
    {"^no such index: (.+)$", "ORA-01418: specified index does not exist: %1"},
    {"^no such function: (.+)$", "ORA-00904: \"%1\": invalid identifier", true},
    {"^ambiguous column name: (.+)$", "ORA-00918: column ambiguously defined: %1"},
    {"^(?:table|index|view|trigger) (.+) already exists$", "ORA-00955: name is already used by an existing object: %1"},
    {"^duplicate column name: (.+)$", "ORA-00957: duplicate column name: %1"},
    {"^wrong number of arguments to function (?:ora_)?(.+?)(?:_exact)?\\(\\)$", "ORA-00909: invalid number of arguments: %1", true},
    {"^misuse of (?:aliased )?aggregate(?: function)?:? ?.*$", "ORA-00934: group function is not allowed here"},
    {"^aggregate functions are not allowed in the GROUP BY clause$", "ORA-00934: group function is not allowed here"},
    {"^sub-select returns \\d+ columns - expected 1$", "ORA-00913: too many values"},
    {"^row value misused$", "ORA-00920: invalid relational operator"},
    {"^SELECTs to the left and right of \\w+(?: \\w+)? do not have the same number of result columns$",
     "ORA-01789: query block has incorrect number of result columns"},
    {"^table \\S+ has (\\d+) columns but (\\d+) values were supplied$", ""}, // too many or not enough, below
    {"^(\\d+) values for (\\d+) columns$", ""},
    {"^\\d+(?:st|nd|rd|th) ORDER BY term out of range.*$", "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
    {"^cannot modify (.+) because it is a view$", "ORA-01732: data manipulation operation not legal on this view: %1"},
    {"^database is locked$", "ORA-30006: resource busy; acquire with WAIT timeout expired"},
    {"^no such collation sequence: (.+)$", "ORA-00900: statement not supported by the embedded database: COLLATE %1"},
    {"^incomplete input$", "ORA-00936: missing expression"},
    {"^near \"(FROM|WHERE|GROUP|ORDER|HAVING|\\)|,)\": syntax error$", "ORA-00936: missing expression near \"%1\""},
    {"^near \"(.+)\": syntax error$", "ORA-00933: SQL command not properly ended near \"%1\""},
};

// Databases made before the checks reported their own widths name the column in the constraint.
const QLatin1StringView kOldWidthCheck("CHECK constraint failed: ORA12899:(\\w+)\\.(\\w+):(\\d+)");

// Equal counts would read as not enough values, so this is for counts already known to differ.
QString valueCount(qint64 columns, qint64 values)
{
    return values > columns ? QStringLiteral("ORA-00913: too many values") : QStringLiteral("ORA-00947: not enough values");
}

}

QString oracleMessage(const QString &sqliteMessage, const QString &statement)
{
    // A text that already carries an Oracle code passes unchanged, so translating twice does no
    // harm.
    if (sqliteMessage.startsWith(QLatin1StringView("ORA-"))) return sqliteMessage;
    static const QRegularExpression oldWidth(kOldWidthCheck);
    // Tested ahead of kRules, whose general CHECK rule would match too and show the raw constraint
    // name. ORA12899:EMP.name:10 gives "EMP"."NAME" (maximum: 10).
    if (const auto m = oldWidth.match(sqliteMessage); m.hasMatch())
        return QStringLiteral("ORA-12899: value too large for column \"%1\".\"%2\" (maximum: %3)")
            .arg(m.captured(1), m.captured(2).toUpper(), m.captured(3));
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: (\\w+)\\.(\\w+)$"));
    if (const auto m = notNull.match(sqliteMessage); m.hasMatch()) {
        const QString column = QStringLiteral("(\"%1\".\"%2\")").arg(m.captured(1).toUpper(), m.captured(2).toUpper());
        // SQLite words both cases alike, so the statement's first word decides; whatever does not
        // begin with update, an empty statement included, is reported as an insert.
        return statement.trimmed().startsWith(QLatin1StringView("update"), Qt::CaseInsensitive)
            ? QStringLiteral("ORA-01407: cannot update %1 to NULL").arg(column)
            : QStringLiteral("ORA-01400: cannot insert NULL into %1").arg(column);
    }
    // A delete that would leave child rows without their parent.
    if (sqliteMessage == QLatin1StringView("FOREIGN KEY constraint failed") && statement.trimmed().startsWith(QLatin1StringView("delete"), Qt::CaseInsensitive))
        return QStringLiteral("ORA-02292: integrity constraint violated - child record found");
    // patterns[i] belongs to kRules[i]: the loop below uses one index for both, so they must keep
    // the same length and order.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> out;
        for (const Rule &r : kRules) out.emplace_back(QString::fromLatin1(r.pattern), QRegularExpression::CaseInsensitiveOption);
        return out;
    }();
    // An error near "FROM" fits both near rules and becomes a missing expression because that rule
    // stands first; a new rule belongs before the more general ones it overlaps.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const auto m = patterns[i].match(sqliteMessage);
        if (!m.hasMatch()) continue;
        if (!*kRules[i].message) {
            // The two texts give their counts in opposite order. With "table T has 3 columns but 2
            // values were supplied", a is the columns: not enough. With "3 values for 2 columns",
            // a is the values, so the arguments are swapped: too many.
            const bool tableFirst = sqliteMessage.startsWith(QLatin1StringView("table"));
            const qint64 a = m.captured(1).toLongLong(), b = m.captured(2).toLongLong();
            return tableFirst ? valueCount(a, b) : valueCount(b, a);
        }
        QString out = QString::fromLatin1(kRules[i].message);
        for (int k = 1; k <= m.lastCapturedIndex(); ++k) out = out.arg(kRules[i].upper ? m.captured(k).toUpper() : asWritten(m.captured(k)));
        return out;
    }
    // What the file or the machine gives (a damaged file, a full disk) has no Oracle twin.
    return sqliteMessage;
}

namespace {

// Whether the text holds the word FROM outside parentheses and quotes.
bool hasTopLevelFrom(QStringView text)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // A quoted text is skipped whole; a doubled quote inside it reads as two quoted texts
            // side by side. Without a closing quote the answer is no.
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0) return false;
            i = end;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && text.mid(i, 4).compare(QLatin1StringView("from"), Qt::CaseInsensitive) == 0
                   && (i == 0 || !text[i - 1].isLetterOrNumber()) && (i + 4 == text.size() || !(text[i + 4].isLetterOrNumber() || text[i + 4] == u'_'))) {
            return true;
        }
    }
    return false;
}

}

QString oracleSyntaxError(const QString &message, const QString &written, qsizetype at)
{
    static const QRegularExpression lastWord(QStringLiteral("(\\w+)\\s*$"));
    // With a negative index there is no place to cut, so the whole statement counts as what came
    // before.
    const QString before = at < 0 ? written : written.left(at);
    const QString previous = lastWord.match(before).captured(1).toLower();
    // Reached by a statement such as select * from with nothing after it. The whole message is
    // compared, so the variant that goes on with near "..." is left alone.
    if (at < 0 && message == QLatin1StringView("ORA-00936: missing expression") && previous == QLatin1StringView("from"))
        return QStringLiteral("ORA-00903: invalid table name");
    const QLatin1StringView notEnded("ORA-00933: SQL command not properly ended");
    if (at < 0 || !message.startsWith(notEnded)) return message;
    // The rest of the message, such as near "x", is carried over behind the more precise code.
    const QString place = message.mid(notEnded.size());
    if (before.trimmed().isEmpty()) return QStringLiteral("ORA-00900: invalid SQL statement") + place;
    // select * from t order x fails at x, and the word before it is order. As this comes before
    // the FROM test, select 1 order x also reports the missing BY.
    if ((previous == QLatin1StringView("order") || previous == QLatin1StringView("group")))
        return QStringLiteral("ORA-00924: missing BY keyword") + place;
    if (before.trimmed().startsWith(QLatin1StringView("select"), Qt::CaseInsensitive) && !hasTopLevelFrom(before))
        return QStringLiteral("ORA-00923: FROM keyword not found where expected") + place;
    return message;
}

}
