// Oracle's regular-expression functions. Oracle reads POSIX extended
// expressions with Perl's \d \w \s and lazy quantifiers, which PCRE reads
// alike; positions count characters from 1.
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace OraDb {

namespace {

// Kept by SQLite beside the pattern argument. The flags are part of it because the match parameter
// may change from row to row while the pattern stays.
struct Compiled {
    QString pattern, flags;
    QRegularExpression re;
};

// The match parameter: i, c, n, m and x; the last of i and c wins.
std::optional<QRegularExpression::PatternOptions> optionsOf(const QString &flags)
{
    // Letters apply from left to right: ic ends case-sensitive, ci does not. No letters leave case
    // significant and the dot short of a newline.
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    for (const QChar f : flags) {
        switch (f.unicode()) {
        case 'i': options |= QRegularExpression::CaseInsensitiveOption; break;
        case 'c': options &= ~QRegularExpression::CaseInsensitiveOption; break;
        case 'n': options |= QRegularExpression::DotMatchesEverythingOption; break;
        case 'm': options |= QRegularExpression::MultilineOption; break;
        case 'x': options |= QRegularExpression::ExtendedPatternSyntaxOption; break;
        default: return std::nullopt;
        }
    }
    return options;
}

// The expression of argument at, compiled once per statement.
const QRegularExpression *expression(sqlite3_context *ctx, sqlite3_value **argv, int at, const QString &flags)
{
    // A null result means the caller must return without setting a value; for a bad flag or
    // pattern the error is already set. The pointer belongs to SQLite, so callers do not delete
    // it.
    const QString pattern = valueText(argv[at]);
    if (auto *cached = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, at)); cached && cached->pattern == pattern && cached->flags == flags)
        return &cached->re;
    const auto options = optionsOf(flags);
    if (!options) {
        resultError(ctx, QStringLiteral("ORA-01760: illegal argument for function (match parameter '%1')").arg(flags));
        return nullptr;
    }
    auto *compiled = new Compiled{pattern, flags, QRegularExpression(pattern, *options)};
    if (!compiled->re.isValid()) {
        resultError(ctx, QStringLiteral("ORA-12726: invalid regular expression '%1': %2").arg(pattern, compiled->re.errorString()));
        delete compiled;
        return nullptr;
    }
    // From here SQLite owns the object and deletes it through the lambda, so the pointer is
    // fetched again rather than used as it was.
    sqlite3_set_auxdata(ctx, at, compiled, [](void *p) { delete static_cast<Compiled *>(p); });
    auto *kept = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, at));
    return kept ? &kept->re : nullptr; // SQLite frees it at once when it cannot keep it
}

// Optional integer argument at, truncated; fallback when absent.
std::optional<qint64> integerAt(sqlite3_context *ctx, int argc, sqlite3_value **argv, int at, qint64 fallback)
{
    return at < argc ? integerArg(ctx, argv[at]) : fallback;
}

QString flagsAt(int argc, sqlite3_value **argv, int at) { return at < argc ? valueText(argv[at]) : QString(); }

// The occurrence-th match at or after position (1-based), or an invalid match.
QRegularExpressionMatch nth(const QRegularExpression &re, const QString &s, qint64 position, qint64 occurrence)
{
    // Position 1 is offset 0. Matches do not overlap: for a+ in 'aa b a' the first from position 1
    // is aa and the second the last a, while from position 2 the first is the second a alone.
    QRegularExpressionMatchIterator it = re.globalMatch(s, position - 1);
    QRegularExpressionMatch m;
    for (qint64 k = 0; k < occurrence; ++k) {
        if (!it.hasNext()) return {};
        m = it.next();
    }
    return m;
}

// regexp_like(s, pattern [, match])
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(std::min(argc, 2), argv)) { sqlite3_result_null(ctx); return; }
    const auto *re = expression(ctx, argv, 1, flagsAt(argc, argv, 2));
    if (re) sqlite3_result_int(ctx, re->match(valueText(argv[0])).hasMatch());
}

// The match that regexp_substr and regexp_instr look for: the occurrence
// (argument 3) from the position (argument 2), under the match parameter at
// matchAt, and the subexpression at groupAt. Nothing when an error is set.
struct Found {
    QRegularExpressionMatch match;
    int group = 0;
    // A group number above the last one that took part in the match counts as not found, such as 2
    // in (a)|(b) when a matched.
    bool exists() const { return match.hasMatch() && group <= match.lastCapturedIndex(); }
};

std::optional<Found> find(sqlite3_context *ctx, int argc, sqlite3_value **argv, int matchAt, int groupAt)
{
    // Each conversion waits for the one before, so after a failure no later argument is read and
    // the first error stands.
    const auto pos = integerAt(ctx, argc, argv, 2, 1);
    const auto occurrence = pos ? integerAt(ctx, argc, argv, 3, 1) : std::nullopt;
    const auto group = occurrence ? integerAt(ctx, argc, argv, groupAt, 0) : std::nullopt;
    if (!group || outOfRange(ctx, *pos, 1) || outOfRange(ctx, *occurrence, 1) || outOfRange(ctx, *group, 0)) return std::nullopt;
    const auto *re = expression(ctx, argv, 1, flagsAt(argc, argv, matchAt));
    if (!re) return std::nullopt;
    // The cap comes before the narrowing: 4294967296 cast to int would be 0, the whole match.
    return Found{nth(*re, valueText(argv[0]), *pos, *occurrence), int(std::min<qint64>(*group, 99))};
}

// regexp_substr(s, pattern [, position [, occurrence [, match [, subexpression]]]])
void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, 6)) return;
    if (anyNull(std::min(argc, 4), argv) || (argc > 5 && isNull(argv[5]))) { sqlite3_result_null(ctx); return; }
    const auto found = find(ctx, argc, argv, 4, 5);
    if (found) resultText(ctx, found->exists() ? found->match.captured(found->group) : QString());
}

// regexp_instr(s, pattern [, position [, occurrence [, return_option [, match [, subexpression]]]]])
void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, 7)) return;
    if (anyNull(std::min(argc, 5), argv) || (argc > 6 && isNull(argv[6]))) { sqlite3_result_null(ctx); return; }
    const auto after = integerAt(ctx, argc, argv, 4, 0);
    if (!after || outOfRange(ctx, *after, 0)) return;
    const auto found = find(ctx, argc, argv, 5, 6);
    if (!found) return;
    if (!found->exists()) { sqlite3_result_int(ctx, 0); return; }
    // Offsets from 0 become positions from 1: bc in abcd has start 1 and end 3, giving 2 or 4. An
    // inner group that took no part has offset -1, which gives 0, as for no match.
    sqlite3_result_int64(ctx, (*after ? found->match.capturedEnd(found->group) : found->match.capturedStart(found->group)) + 1);
}

// regexp_count(s, pattern [, position [, match]])
void count(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, 4)) return;
    if (anyNull(std::min(argc, 3), argv)) { sqlite3_result_null(ctx); return; }
    const auto pos = integerAt(ctx, argc, argv, 2, 1);
    if (!pos || outOfRange(ctx, *pos, 1)) return;
    const auto *re = expression(ctx, argv, 1, flagsAt(argc, argv, 3));
    if (!re) return;
    qint64 n = 0;
    // Empty matches count too: x* in ab is found at offsets 0, 1 and 2, so n is 3.
    for (auto it = re->globalMatch(valueText(argv[0]), *pos - 1); it.hasNext(); it.next()) ++n;
    sqlite3_result_int64(ctx, n);
}

// The replacement text of a match: \1 to \9 name its groups.
QString expand(const QString &replacement, const QRegularExpressionMatch &m)
{
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        // With groups a and b, \2-\1 gives b-a. One digit is read, so \10 is group 1 and a 0; a
        // backslash before another character, or at the end, is kept.
        if (replacement[i] == u'\\' && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) { out += m.captured(next.digitValue()); ++i; continue; }
            if (next == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += replacement[i];
    }
    return out;
}

// regexp_replace(s, pattern [, replacement [, position [, occurrence [, match]]]]): occurrence 0 replaces all.
void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!argumentsIn(ctx, argc, 2, 6)) return;
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    // A NULL pattern returns the text unchanged, but a NULL position or occurrence gives NULL; a
    // replacement left out is empty, so matches are deleted.
    if (isNull(argv[1])) { sqlite3_result_value(ctx, argv[0]); return; }
    if ((argc > 3 && isNull(argv[3])) || (argc > 4 && isNull(argv[4]))) { sqlite3_result_null(ctx); return; }
    const auto pos = integerAt(ctx, argc, argv, 3, 1);
    const auto occurrence = pos ? integerAt(ctx, argc, argv, 4, 0) : std::nullopt;
    if (!occurrence || outOfRange(ctx, *pos, 1) || outOfRange(ctx, *occurrence, 0)) return;
    const auto *re = expression(ctx, argv, 1, flagsAt(argc, argv, 5));
    if (!re) return;
    const QString s = valueText(argv[0]);
    const QString replacement = argc > 2 ? valueText(argv[2]) : QString();
    QString out;
    // End of the text already copied. It starts at 0, not at position, so that what lies before
    // position is kept.
    qsizetype done = 0;
    qint64 k = 0;
    for (auto it = re->globalMatch(s, *pos - 1); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Skipped matches leave done alone, so their text is copied with the next piece. For b, X
        // and occurrence 2 in abcb, the match at 1 is skipped, the one at 3 adds abc and X, and
        // done is 4.
        if (*occurrence && ++k != *occurrence) continue;
        out += s.mid(done, m.capturedStart() - done) + expand(replacement, m);
        done = m.capturedEnd();
        if (*occurrence) break;
    }
    resultText(ctx, out + s.mid(done));
}

// A count of -1 lets a function be called with varying numbers of arguments, which is why those
// functions begin with argumentsIn; regexp_like has an entry for each of its two forms.
const FunctionSpec kRegexpFunctions[] = {
    {"regexp_like", 2, like, true},
    {"regexp_like", 3, like, true},
    {"regexp_substr", -1, substr, true},
    {"regexp_instr", -1, instr, true},
    {"regexp_count", -1, count, true},
    {"regexp_replace", -1, replace, true},
};

}

FunctionList regexpFunctions() { return kRegexpFunctions; }

}
