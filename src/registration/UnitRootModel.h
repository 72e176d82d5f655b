#pragma once

#include <QDialog>

// Base of the library's windows: key preview, the base font, and a show
// action of its own that the windows' openings run first.
class TfrmRootModel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRootModel(QWidget *parent = nullptr);

protected:
    virtual void RootFormShow() {}
};
