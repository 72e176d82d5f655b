/*
 * Builds form rows from small parts. row() adds a horizontal layout to a vertical one, and the
 * control makers append a widget to that row and return it for the caller to keep and connect.
 * FixControlHeights looks only at controls already parented under the given widget, so it has to
 * run after the rows are in place.
 */
#include "registration/FormLayout.h"
#include "registration/CaptionOnFrameStyle.h"

#include "controls/ExpandComboBox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace FormLayout {

namespace {

const QDate kNoDate(1899, 12, 31); // a date picker at this value shows no date
constexpr int kControlHeight = 22;

}

QHBoxLayout *row(QBoxLayout *parent)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(4);
    r->setContentsMargins(0, 0, 0, 0);
    parent->addLayout(r);
    return r;
}

QLabel *label(QHBoxLayout *r, const QString &text)
{
    auto *l = new QLabel(text);
    r->addWidget(l);
    return l;
}

QWidget *named(QWidget *w, const char *name, int width)
{
    w->setObjectName(QLatin1StringView(name));
    if (width > 0) w->setFixedWidth(width);
    return w;
}

QLineEdit *lineEdit(QHBoxLayout *r, const char *name, int width)
{
    auto *e = named(new QLineEdit, name, width);
    r->addWidget(e);
    return e;
}

TExpandComboBox *combo(QHBoxLayout *r, const char *name, int width, bool editable)
{
    auto *c = named(new TExpandComboBox, name, width);
    c->setEditable(editable);
    // Without this, Enter in an editable box would add the typed text to the list as a new entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    r->addWidget(c);
    return c;
}

QDateEdit *datePicker(QHBoxLayout *r, const char *name)
{
    auto *d = named(new QDateEdit, name, 124);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    // Qt shows the special text only while the date equals the minimum, so the minimum has to be
    // kNoDate itself.
    d->setMinimumDate(kNoDate);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    r->addWidget(d);
    return d;
}

QTimeEdit *timePicker(QHBoxLayout *r, const char *name)
{
    auto *t = named(new QTimeEdit, name, 100);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    r->addWidget(t);
    return t;
}

QGroupBox *groupBox(const char *name, const QString &caption)
{
    auto *g = named(new QGroupBox(caption), name);
    // setStyle takes no ownership, so a single style object can serve several boxes.
    g->setStyle(CaptionOnFrameStyle::Shared());
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(6, 0, 6, 1);
    v->setSpacing(0);
    return g;
}

QVBoxLayout *vbox(QWidget *w)
{
    // The cast is unchecked: pass only a widget whose layout is a QVBoxLayout, as groupBox() makes
    // it.
    return static_cast<QVBoxLayout *>(w->layout());
}

void FixControlHeights(QWidget *w)
{
    // An editable combo and a spin box hold a line edit of their own; the parent test leaves that
    // inner edit to its owner. Date and time pickers count as spin boxes.
    for (QWidget *control : w->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control))
            if (control->parentWidget() && !qobject_cast<QComboBox *>(control->parentWidget())
                && !qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
                control->setFixedHeight(kControlHeight);
}

}
