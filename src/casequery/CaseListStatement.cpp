#include "casequery/CaseListStatement.h"

CaseListStatement BuildCaseListStatement(const CaseListFilters &f)
{
    QStringList lines{QStringLiteral("select a.*   from VW_YS_SYJBDJ a where 1=1 ")};
    QVariantMap values;
    if (f.status == QLatin1StringView("0") || f.status == QLatin1StringView("1"))
        lines << QStringLiteral(" and ZT0000=") + f.status;
    lines << QStringLiteral(" and GHRQ00>='") + f.from.toString(QStringLiteral("yyyyMMdd")) + u'\'';
    lines << QStringLiteral(" and GHRQ00<='") + f.to.toString(QStringLiteral("yyyyMMdd")) + u'\'';
    if (f.visitKind == QLatin1StringView("0") || f.visitKind == QLatin1StringView("1")) lines << QStringLiteral(" and MZZYBZ='") + f.visitKind + u'\'';
    if (f.doctor) lines << QStringLiteral(" and JZYS00=") + QString::number(*f.doctor);
    if (f.department) {
        lines << QStringLiteral(" and a.JZKS00=:JZKS00");
        values.insert(QStringLiteral("JZKS00"), *f.department);
    }
    // Compared as numbers, as the server does for a number bound against the text column
    // ("0012345" is outpatient 12345); a stored number with other characters than digits
    // matches no typed number instead of failing the whole statement.
    if (f.outpatientNumber) {
        lines << QStringLiteral(" and case when ltrim(trim(a.MZH000),'0123456789')||'x'='x' then to_number(trim(a.MZH000)) end=:MZH000");
        values.insert(QStringLiteral("MZH000"), *f.outpatientNumber);
    }
    return {lines.join(u'\n'), values};
}

std::optional<qint64> WholeNumber(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return std::nullopt;
    return digits.toLongLong();
}
