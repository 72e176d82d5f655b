/*
 * Accepts a text when, once normalised and trimmed, the whole of it fits the mobile or the
 * landline pattern.
 */
#include "surveillance/ContactPhone.h"

#include <QRegularExpression>

bool IsContactPhone(const QString &text)
{
    static const QRegularExpression mobile(QStringLiteral("^(?:\\+86|0086)?[ -]?1[3-9]\\d{9}$"));
    static const QRegularExpression landline(QStringLiteral("^(?:0[1-9]\\d{1,2}|\\(0[1-9]\\d{1,2}\\))[ -]?[1-9]\\d{6,7}(?:(?:-|转)\\d{1,6})?$"));
    // NFKC comes first: the patterns know only ASCII digits and signs.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    return mobile.match(plain).hasMatch() || landline.match(plain).hasMatch();
}
