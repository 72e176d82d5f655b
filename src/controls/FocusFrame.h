#pragma once

#include <QPointer>
#include <QWidget>

// A clearly visible frame round whichever control of one window has the
// keyboard focus, check boxes and tool buttons included. It is drawn over
// the control's edge, so no layout changes when the focus moves.
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget *window);

    QWidget *Target() const { return target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow(QWidget *focused);
    void Place();
    QRect FrameIn(const QWidget *holder) const;

    QPointer<QWidget> window;
    QPointer<QWidget> target;
};
