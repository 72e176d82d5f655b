#pragma once

#include "platform/data/ColumnFilterProxy.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

// "查询条件": asks for the condition of one column, starting from the value of
// the current cell: a text to look for, or a range of numbers or days.
// OK stays disabled until the entries make a condition.
class ColumnFilterDialog : public QDialog {
    Q_OBJECT
public:
    ColumnFilterDialog(ColumnKind kind, const QString &columnTitle, const QVariant &currentValue, QWidget *parent = nullptr);

    // The condition entered, for the given column.
    ColumnCondition Condition(int column) const;

    QLineEdit *EditText = nullptr;               // text columns
    QLineEdit *EditFrom = nullptr, *EditTo = nullptr; // number columns: "自:", "止:"
    QDateEdit *DateFrom = nullptr, *DateTo = nullptr; // date columns: "自:", "止:"
    QPushButton *BtnOK = nullptr, *BtnCancel = nullptr;

private:
    void UpdateOK();

    ColumnKind kind;
};
