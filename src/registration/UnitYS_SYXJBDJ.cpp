/*
 * Sets the registration window's name, title and starting size; creates no controls.
 */
#include "UnitYS_SYXJBDJ.h"

TFrmYS_SYXJBDJ::TFrmYS_SYXJBDJ(QWidget *parent) : TfrmRootModel(parent)
{
    setObjectName(QStringLiteral("FrmYS_SYXJBDJ"));
    setWindowTitle(QStringLiteral("食源性疾病登记"));
    resize(1105, 766);
}
