#pragma once

#include "UnitRootModel.h"

// The window that lists registered cases and visits waiting for registration.
class TFrmYS_SYJBBRXX : public TfrmRootModel {
    Q_OBJECT
public:
    explicit TFrmYS_SYJBBRXX(QWidget *parent = nullptr);
};
