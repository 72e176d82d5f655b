/*
 * Keeps an edit and a field in step through signals in both directions.
 */
#include "platform/data/DataEdit.h"

#include "platform/data/DataSet.h"

#include <QLineEdit>

void BindEdit(QLineEdit *edit, DataSet *data, const QString &field)
{
    auto show = [edit, data, field] {
        const QString text = data->FieldText(field);
        // Typing comes back here through ValueChanged; setting the same text again would move the
        // cursor to the end.
        if (edit->text() != text) edit->setText(text);
    };
    QObject::connect(data, &DataSet::CurrentRowChanged, edit, show);
    QObject::connect(data, &DataSet::Reset, edit, show);
    QObject::connect(data, &DataSet::ValueChanged, edit, [data, field, show](int row, int column) {
        if (row == data->CurrentRow() && column == data->FieldIndex(field)) show();
    });
    // textEdited fires for typing but not for setText, so showing a row does not write to it.
    QObject::connect(edit, &QLineEdit::textEdited, data, [data, field](const QString &text) {
        if (data->IsOpen()) data->SetFieldValue(field, text);
    });
}
