#pragma once

#include "platform/report/Expression.h"

#include <QVariantList>

namespace Report {

// A function an expression may call, by name (letter case ignored).
struct ExpressionFunction {
    const char *name;
    int minArguments, maxArguments;
    QVariant (*call)(const QVariantList &arguments, ExpressionScope &scope);
};
const ExpressionFunction *FindFunction(const QString &name);

// Conversions the functions and the operators share; each throws ExpressionError when the value does not convert.
double NumberArgument(const QVariant &value);
qint64 WholeArgument(const QVariant &value);
QString TextArgument(const QVariant &value);

}
