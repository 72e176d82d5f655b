/*
 * Builds the select statement for a lookup and the pattern to bind to its parameter. WindowQuery
 * and DirectQuery share the same steps: collect the columns, normalise the typed text, decide
 * whether digits also search the code column, write the head and condition, then add ordering and
 * the row limit. Table, column and filter texts go into the SQL as configured; the typed text
 * travels only in the pattern.
 */
#include "controls/LookupStatement.h"

namespace {

const QString kParameter = QStringLiteral(":BM0000");

QString MatchPattern(TPPFXValue match, const QString &v)
{
    // For "ab" the three modes give "ab%", "%ab%" and "%a%b%".
    switch (match) {
    case pvXHPP: return v + u'%';
    case pvQHPP: return u'%' + v + u'%';
    case pvWQPP: return SpreadPattern(v);
    }
    return v;
}

// Typing a number in a name or initials mode should still find codes.
bool DigitsRuleApplies(const TQueryOption &o, TSRMValue field, const QString &v)
{
    // An empty text counts as all digits too. When the searched column is the code column itself,
    // a second condition would only repeat the first.
    return IsAllDigits(v) && o.InputFieldBM != InputColumn(o, field);
}

QString HeadAndMatch(const LookupSettings &s, const QStringList &columns, bool digitsRule)
{
    const TQueryOption &o = s.Option;
    const QString list = columns.join(u',');
    QString sql = s.Dialect == dvSQL
        ? QStringLiteral("select Top ") + QString::number(o.RecordNumber) + u' ' + list + QStringLiteral(" from ") + o.TableName
        : QStringLiteral("select ") + list + QStringLiteral(" from ") + o.TableName;
    // All three conditions use the same parameter name, so one pattern serves them. The digits
    // rule adds nothing here, as the code column is already searched.
    if (s.InputField == svALL) {
        sql += QStringLiteral(" where (") + o.InputFieldBM + QStringLiteral(" like ") + kParameter + QStringLiteral(" or ")
            + o.InputFieldPYM + QStringLiteral(" like ") + kParameter + QStringLiteral(" or ") + o.InputFieldWBM
            + QStringLiteral(" like ") + kParameter + QStringLiteral(" )");
    } else {
        sql += QStringLiteral(" where (") + InputColumn(o, s.InputField) + QStringLiteral(" Like ") + kParameter;
        if (digitsRule) sql += QStringLiteral(" or ") + o.InputFieldBM + QStringLiteral(" Like ") + kParameter;
        sql += u')';
    }
    // The filter gets its own parentheses, so an "or" inside it cannot let in rows that miss the
    // typed text.
    if (!o.FilterStr.trimmed().isEmpty()) sql += QStringLiteral(" and( ") + o.FilterStr + QStringLiteral(" ) ");
    return sql;
}

// The ordering of the prefix mode: the matched column decides, after OrderField.
QString PrefixOrder(const LookupSettings &s, bool digitsRule)
{
    QStringList keys;
    if (!s.OrderField.isEmpty()) keys << s.OrderField;
    // Digits put the code column ahead of the searched one: with OrderField "A" the keys are A,
    // the code column, then the searched column.
    if (digitsRule) keys << s.Option.InputFieldBM;
    keys << InputColumn(s.Option, s.InputField);
    return QStringLiteral(" order by ") + keys.join(u',');
}

// Oracle limits after ordering, so the ordered statement becomes a subquery.
QString LimitedAfterOrdering(const LookupSettings &s, const QString &sql)
{
    // A dvSQL statement already has its limit in "Top". Oracle numbers rows before it sorts them,
    // so a Rownum test beside the "order by" would sort an arbitrary selection.
    if (s.Dialect != dvOracle) return sql;
    return QStringLiteral("Select * from (") + sql + QStringLiteral(") where Rownum<=") + QString::number(s.Option.RecordNumber);
}

}

QString TrimmedText(const QString &text)
{
    // Everything up to the space character is cut, tabs and line ends included; a full-width space
    // stays. A text of blanks only comes out empty.
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) <= u' ') ++b;
    while (e > b && text.at(e - 1) <= u' ') --e;
    return text.mid(b, e - b);
}

QString LookupSearchText(const QString &typed)
{
    QString v = TrimmedText(typed);
    // Only A to Z are lowered; other letters stay as typed.
    for (QChar &c : v)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return v;
}

bool IsAllDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString SpreadPattern(const QString &text)
{
    QString pattern(u'%');
    for (qsizetype i = 0; i < text.size(); ++i) {
        pattern += text.at(i);
        // A character stored as a surrogate pair is copied whole, since a "%" between its halves
        // would break it.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) pattern += text.at(++i);
        pattern += u'%';
    }
    return pattern;
}

QString InputColumn(const TQueryOption &option, TSRMValue field)
{
    switch (field) {
    case svBM: return option.InputFieldBM;
    case svMC: return option.InputFieldMC;
    case svWBM: return option.InputFieldWBM;
    case svPYM:
    // A search over all columns has no single column of its own; PrefixOrder sorts it by this one.
    case svALL: return option.InputFieldPYM;
    }
    return option.InputFieldPYM;
}

QString StripTablePrefix(const QString &name)
{
    const qsizetype dot = name.indexOf(u'.');
    // Only the first dot counts: "t.code" gives "code", "a.b.c" gives "b.c".
    return dot < 0 ? name : name.mid(dot + 1);
}

std::optional<QStringList> LookupSelectColumns(const TQueryOption &option)
{
    QStringList columns;
    for (int i = 0; i < option.FieldNumber; ++i) {
        // FieldList holds four entries for each field, the column name first. Two fields need
        // eight entries; with seven, the second group fails this test and no statement is built.
        if (4 * i + 3 >= option.FieldList.size()) return std::nullopt;
        columns << option.FieldList.at(4 * i);
    }
    // Memo and colour columns go last, so that the first configured field stays first in the row,
    // where DirectLookup takes the edit's text from.
    if (option.DisplayMemo && !option.MemoFieldName.isEmpty()) columns << option.MemoFieldName;
    if (!option.ColorFieldName.isEmpty()) columns << option.ColorFieldName;
    if (!option.BackColorFieldName.isEmpty()) columns << option.BackColorFieldName;
    return columns;
}

std::optional<LookupStatement> WindowQuery(const LookupSettings &s, const QString &typed)
{
    const auto columns = LookupSelectColumns(s.Option);
    if (!columns) return std::nullopt;
    const QString v = LookupSearchText(typed);
    const bool digitsRule = DigitsRuleApplies(s.Option, s.InputField, v);
    QString sql = HeadAndMatch(s, *columns, digitsRule);
    if (s.Match == pvXHPP) {
        sql = LimitedAfterOrdering(s, sql + PrefixOrder(s, digitsRule));
    } else if (!s.OrderField.isEmpty()) {
        // The text before ends in a parenthesis, or in one and a space, so the keyword needs no
        // blank in front.
        sql = LimitedAfterOrdering(s, sql + QStringLiteral("order by ") + s.OrderField);
    } else if (s.Dialect == dvOracle) {
        // Without an ordering any rows will do, so the limit can simply join the "where" that
        // HeadAndMatch has written.
        sql += QStringLiteral(" and Rownum<=") + QString::number(s.Option.RecordNumber);
    }
    return LookupStatement{sql, MatchPattern(s.Match, v)};
}

std::optional<LookupStatement> DirectQuery(const LookupSettings &s, const QString &typed)
{
    const auto columns = LookupSelectColumns(s.Option);
    if (!columns) return std::nullopt;
    const QString v = LookupSearchText(typed);
    const bool digitsRule = DigitsRuleApplies(s.Option, s.InputField, v);
    // Unlike WindowQuery, this orders by the matched column in every match mode. DirectLookup
    // refuses a result of several rows, so RecordNumber has to be at least 2 for it to notice an
    // ambiguous code.
    const QString sql = LimitedAfterOrdering(s, HeadAndMatch(s, *columns, digitsRule) + PrefixOrder(s, digitsRule));
    return LookupStatement{sql, MatchPattern(s.Match, v)};
}
