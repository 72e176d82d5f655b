#pragma once

#include <QString>
#include <functional>

// A control reports a fault of its configuration (a width in a FieldList that
// is not a number, a parameter that cannot be read) here. By default the text
// goes to the log; the host routes it to its message boxes, a test records it.
using ControlErrorReporter = std::function<void(const QString &text)>;

// An empty reporter restores the default.
void SetControlErrorReporter(ControlErrorReporter reporter);
void ReportControlError(const QString &text);
