#pragma once

#include <QString>

class DataSet;
class QLineEdit;

// Binds an edit to a field of the data set's current row: it shows the
// field (nothing on an empty set) and typing writes the field, putting the row
// into editing.
void BindEdit(QLineEdit *edit, DataSet *data, const QString &field);
