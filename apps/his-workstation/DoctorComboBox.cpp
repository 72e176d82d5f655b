#include "DoctorComboBox.h"

#include <QKeyEvent>
#include <QWheelEvent>

DoctorComboBox::DoctorComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &DoctorComboBox::ListActivated);
}

void DoctorComboBox::SelectDoctor(int id)
{
    const int at = findData(id);
    if (at >= 0) setCurrentIndex(at);
    confirmed = currentIndex();
}

int DoctorComboBox::DoctorId() const
{
    return itemData(confirmed).toInt();
}

void DoctorComboBox::ListActivated(int index)
{
    if (index == confirmed) return;
    if (ConfirmSwitch && !ConfirmSwitch(itemText(index))) {
        setCurrentIndex(confirmed);
        return;
    }
    confirmed = index;
}

// Keys that would step the choice without opening the list pass on to the window.
void DoctorComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool opensList = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (opensList) break;
        event->ignore();
        return;
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint() && event->key() != Qt::Key_Space) {
            event->ignore(); // no search by letter either: it would switch the doctor at once
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DoctorComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
