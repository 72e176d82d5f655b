#include "UnitRootModel.h"

TfrmRootModel::TfrmRootModel(QWidget *parent) : QDialog(parent)
{
    QFont base(QStringLiteral("宋体"));
    base.setPixelSize(15);
    setFont(base);
}
