// NLSSORT: the key by which texts sort as a linguistic sort orders them,
// compared byte by byte as Oracle compares its RAW result. The Chinese sorts
// take ICU's collations of Chinese (CLDR's pinyin, stroke and radical-stroke
// orders), the Debian data that knows every character's reading and strokes.
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/orasortorder.h"
#include "platform/oradb/oravalues.h"

#include <QRegularExpression>
#include <memory>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace OraDb {

namespace {

const LinguisticSort kSorts[] = {
    {"SCHINESE_PINYIN_M", "zh@collation=pinyin"},
    {"SCHINESE_STROKE_M", "zh@collation=stroke"},
    {"SCHINESE_RADICAL_M", "zh@collation=unihan"},
};
const LinguisticSort kBinary{"BINARY", nullptr}; // the text's bytes in the character set

const LinguisticSort *sortOf(const QString &parameter)
{
    static const QRegularExpression form(QStringLiteral("^\\s*NLS_SORT\\s*=\\s*(['\"]?)(\\w+)\\1\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(parameter);
    bool known = false;
    const LinguisticSort *sort = m.hasMatch() ? linguisticSortNamed(m.captured(2), known) : nullptr;
    return !known ? nullptr : sort ? sort : &kBinary;
}

}

const LinguisticSort *linguisticSortNamed(const QString &name, bool &known)
{
    known = name.compare(QLatin1StringView(kBinary.name), Qt::CaseInsensitive) == 0;
    for (const LinguisticSort &s : kSorts)
        if (name.compare(QLatin1StringView(s.name), Qt::CaseInsensitive) == 0) return known = true, &s;
    return nullptr;
}

using Collator = std::unique_ptr<UCollator, decltype(&ucol_close)>;

const UCollator *collatorOf(const LinguisticSort &sort)
{
    thread_local std::vector<std::pair<const LinguisticSort *, Collator>> open;
    for (const auto &[s, c] : open)
        if (s == &sort) return c.get();
    UErrorCode status = U_ZERO_ERROR;
    Collator c(ucol_open(sort.locale, &status), &ucol_close);
    // Oracle's multilingual sorts keep the scripts in ISO 14651's order, Latin before Han;
    // CLDR's Chinese collations put Han first.
    const int32_t rootOrder = UCOL_REORDER_CODE_NONE;
    if (U_SUCCESS(status)) ucol_setReorderCodes(c.get(), &rootOrder, 1, &status);
    if (U_FAILURE(status)) return nullptr;
    open.emplace_back(&sort, std::move(c));
    return open.back().second.get();
}

namespace {

// The sort that the parameter names, read once for a statement that repeats it in every row.
const LinguisticSort *sortOf(sqlite3_context *ctx, sqlite3_value *parameter)
{
    if (const auto *known = static_cast<const LinguisticSort *>(sqlite3_get_auxdata(ctx, 1))) return known;
    const LinguisticSort *sort = sortOf(valueText(parameter));
    if (sort) sqlite3_set_auxdata(ctx, 1, const_cast<LinguisticSort *>(sort), nullptr);
    return sort;
}

void nlssort(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const LinguisticSort *session = sessionSortOf(ctx);
    const LinguisticSort *sort = argc > 1 ? sortOf(ctx, argv[1]) : session ? session : &kBinary;
    if (!sort) {
        resultError(ctx, QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function "
                                        "(the embedded database sorts by BINARY, SCHINESE_PINYIN_M, SCHINESE_STROKE_M or SCHINESE_RADICAL_M)"));
        return;
    }
    const QString text = valueText(argv[0]);
    if (!sort->locale) { // the bytes the server holds: GBK's order on ZHS16GBK
        const QByteArray bytes = bytesIn(text, charsetOf(ctx));
        sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    const UCollator *collator = collatorOf(*sort);
    if (!collator) { resultError(ctx, QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified")); return; }
    const auto *chars = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray key(64, Qt::Uninitialized);
    int size = ucol_getSortKey(collator, chars, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(collator, chars, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
    }
    sqlite3_result_blob(ctx, key.constData(), size - 1, SQLITE_TRANSIENT); // without the key's closing zero
}

const FunctionSpec kSortFunctions[] = {
    {"nlssort", 1, nlssort, true},
    {"nlssort", 2, nlssort, true},
};

}

FunctionList sortFunctions() { return kSortFunctions; }

}
