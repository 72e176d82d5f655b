#pragma once

#include "platform/report/ValueFormats.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace Report {

struct Element;

// How a memo prints the values of its expressions (DisplayFormat.Kind, .FormatStr, .DecimalSeparator).
struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean, Unknown };
    Kind kind = Kind::Text;
    QString kindName;                   // as written, for what cannot be applied
    QString formatString;
    NumberSeparators separators;

    // The value as this format prints it; none when it is NULL or does not convert.
    std::optional<QString> Apply(const QVariant &value) const;
    // Why the format cannot be applied to any value; empty when it can.
    QString Unsupported() const;
};

DisplayFormat DisplayFormatOf(const Element &memo);

}
