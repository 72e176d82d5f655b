#pragma once

#include <QString>

class QBoxLayout;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QVBoxLayout;
class QWidget;
class TExpandComboBox;

// The building blocks of the registration window's rows: labelled controls
// laid out left to right, named as the window's handlers know them.
namespace FormLayout {

QHBoxLayout *row(QBoxLayout *parent);
QLabel *label(QHBoxLayout *r, const QString &text);
// Names the widget and, for a width above 0, fixes its width.
QWidget *named(QWidget *w, const char *name, int width = 0);
template <typename W>
W *named(W *w, const char *name, int width = 0)
{
    named(static_cast<QWidget *>(w), name, width);
    return w;
}
QLineEdit *lineEdit(QHBoxLayout *r, const char *name, int width);
TExpandComboBox *combo(QHBoxLayout *r, const char *name, int width, bool editable);
QDateEdit *datePicker(QHBoxLayout *r, const char *name);
QTimeEdit *timePicker(QHBoxLayout *r, const char *name);
// A group box with a vertical layout of its lines.
QGroupBox *groupBox(const char *name, const QString &caption);
QVBoxLayout *vbox(QWidget *w);
// One height for every edit, combo and picker under the widget: it keeps the first page inside 1105 x 766.
void FixControlHeights(QWidget *w);

}
