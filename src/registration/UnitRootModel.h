#pragma once

#include "controls/ArrowGuard.h"
#include "controls/PickerTyping.h"

#include <QDialog>

class QKeyEvent;

// Base of the library's windows: the base font, and key preview — the
// window sees every key pressed in it before the focused control does —
// with dates and times typed into its pickers as desktop pickers take them,
// and no stray arrow key moving the focus or changing a choice.
class TfrmRootModel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRootModel(QWidget *parent = nullptr);
    ~TfrmRootModel() override;

protected:
    // A key pressed in any control of the window; true when the window took it.
    virtual bool FormKeyDown(QKeyEvent *event);
    // Show action of the base window; the windows' openings run it first.
    virtual void RootFormShow() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PickerTyping pickerTyping;
    ArrowGuard arrowGuard;
};
