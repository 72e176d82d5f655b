#pragma once

#include <QComboBox>
#include <functional>

// The working doctor. The choice changes only from the opened list: an
// arrow key or the wheel passing over the box leaves it as it is, and a
// switch is confirmed first when the workstation asks for it.
class DoctorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DoctorComboBox(QWidget *parent = nullptr);

    // Asked with the newly chosen doctor's name; false keeps the doctor.
    std::function<bool(const QString &doctor)> ConfirmSwitch;

    // Selects by program, without asking.
    void SelectDoctor(int id);
    int DoctorId() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ListActivated(int index);

    int confirmed = -1;
};
