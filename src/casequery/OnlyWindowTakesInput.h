#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, the user's keys, shortcuts, clicks and close requests reach
// the given window alone: the rest of the application waits, whatever the
// event loop delivers meanwhile.
class OnlyWindowTakesInput : public QObject {
public:
    explicit OnlyWindowTakesInput(QWidget *window);
    ~OnlyWindowTakesInput() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takesInput(QObject *receiver) const;

    QPointer<QWidget> window;
};
