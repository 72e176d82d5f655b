#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Report {

// A reference to a field of a data set: frxDBDataset1."KPH000" (quotes optional, <...> allowed).
struct FieldReference {
    QString dataSet, field;
};
std::optional<FieldReference> ParseFieldReference(const QString &expression);

// Replaces every [expression] of a memo text by its value. An expression that
// the resolver cannot evaluate stays as it stands and is listed.
struct Substitution {
    QString text;
    QStringList unevaluable;
};
Substitution SubstituteExpressions(const QString &text, const std::function<std::optional<QString>(const QString &)> &resolve);

}
