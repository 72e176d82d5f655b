#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Waits for the next modal window to appear, hands it to a check and then
// closes it, so a test can drive a call that shows a window modally.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget *)> check) : onModal(std::move(check))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) return;
            timer.stop();
            ++seen;
            onModal(modal);
            if (modal->isVisible()) modal->close();
        });
        timer.start();
    }

    int seen = 0;

private:
    QTimer timer;
    std::function<void(QWidget *)> onModal;
};
