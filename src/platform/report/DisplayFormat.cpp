/*
 * Reads a memo's display format from its attributes and prints values by it. DisplayFormatOf
 * builds the format, Unsupported reports one that cannot be applied, and Apply turns a single
 * value into text or returns none.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportValues.h"

namespace Report {

namespace {

// "否,是": the text for false, then the one for true.
std::pair<QString, QString> booleanTexts(const QString &format)
{
    // Only the first comma splits: "a,b,c" gives "a" for false and "b,c" for true.
    const qsizetype comma = format.indexOf(u',');
    if (comma < 0) return {QStringLiteral("False"), QStringLiteral("True")};
    return {format.left(comma), format.mid(comma + 1)};
}

}

std::optional<QString> DisplayFormat::Apply(const QVariant &value) const
{
    // A NULL prints nothing, typed by its column or not.
    if (value.isNull()) return std::nullopt;
    switch (kind) {
    case Kind::Numeric: {
        const auto n = NumberOf(value);
        if (!n) return std::nullopt;
        // A percent sign anywhere selects the placeholder style; anything else is read as a mask.
        if (formatString.contains(u'%')) return FormatWithPlaceholder(formatString, *n, separators);
        return FormatWithMask(formatString.isEmpty() ? QStringLiteral("0.##") : formatString, *n, separators);
    }
    case Kind::DateTime: {
        const auto moment = DateTimeOf(value);
        if (!moment) return std::nullopt;
        return FormatDateTimeMask(formatString.isEmpty() ? QStringLiteral("yyyy-mm-dd") : formatString, *moment);
    }
    case Kind::Boolean: {
        const auto b = BooleanOf(value);
        if (!b) return std::nullopt;
        const auto [no, yes] = booleanTexts(formatString);
        return *b ? yes : no;
    }
    // None even for a value that is not NULL: these kinds leave the text to the caller.
    case Kind::Text: case Kind::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

QString DisplayFormat::Unsupported() const
{
    if (kind == Kind::Unknown) return QStringLiteral("显示格式 %1 不支持").arg(kindName);
    // Only numeric formats with a percent sign are checked here; masks are accepted as they are.
    if (kind == Kind::Numeric && formatString.contains(u'%') && !IsPlaceholderFormat(formatString))
        return QStringLiteral("数字格式“%1”不支持").arg(formatString);
    return {};
}

DisplayFormat DisplayFormatOf(const Element &memo)
{
    DisplayFormat f;
    f.kindName = memo.Attribute(u"DisplayFormat.Kind", QStringLiteral("fkText"));
    static const QList<std::pair<const char *, DisplayFormat::Kind>> kinds = {
        {"fkText", DisplayFormat::Kind::Text}, {"fkNumeric", DisplayFormat::Kind::Numeric},
        {"fkDateTime", DisplayFormat::Kind::DateTime}, {"fkBoolean", DisplayFormat::Kind::Boolean}};
    // Stays Unknown unless a name below matches exactly, case included. A missing attribute
    // already reads as fkText.
    f.kind = DisplayFormat::Kind::Unknown;
    for (const auto &[name, kind] : kinds)
        if (f.kindName == QLatin1StringView(name)) f.kind = kind;
    f.formatString = memo.Attribute(u"DisplayFormat.FormatStr");
    const QString decimal = memo.Attribute(u"DisplayFormat.DecimalSeparator");
    // Only the first character counts; an empty attribute keeps the default separator.
    if (!decimal.isEmpty()) f.separators.decimal = decimal.at(0);
    const QString thousands = memo.Attribute(u"DisplayFormat.ThousandSeparator");
    if (!thousands.isEmpty()) f.separators.thousands = thousands.at(0);
    return f;
}

}
