/*
 * Names, titles and sizes the case query window during construction.
 */
#include "UnitYS_SYJBBRXX.h"

TFrmYS_SYJBBRXX::TFrmYS_SYJBBRXX(QWidget *parent) : TfrmRootModel(parent)
{
    setObjectName(QStringLiteral("FrmYS_SYJBBRXX"));
    setWindowTitle(QStringLiteral("食源疾病登记病人查询"));
    resize(1118, 561);
}
