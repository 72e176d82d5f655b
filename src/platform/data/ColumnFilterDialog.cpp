/*
 * Lets the user enter a condition for one column and hands it over as a ColumnCondition. The
 * constructor creates entry widgets for the given kind alone; the pointers of the other kinds stay
 * null, so UpdateOK and Condition switch on the same kind before touching them. Text and number
 * entries run UpdateOK on every change. Condition reads the widgets themselves, so it has to be
 * called while the dialog object still exists.
 */
#include "platform/data/ColumnFilterDialog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty end is open; anything else must be a number.
std::optional<double> numberOf(const QLineEdit *edit)
{
    bool ok = false;
    const double number = edit->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

bool blankOrNumber(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty() || numberOf(edit);
}

QDateEdit *datePicker(const QDate &day)
{
    // A cell without a usable day starts the picker at today. The picker holds a valid date from
    // then on, so a date range entered here has no open end.
    auto *picker = new QDateEdit(day.isValid() ? day : QDate::currentDate());
    picker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    picker->setCalendarPopup(true);
    return picker;
}

}

ColumnFilterDialog::ColumnFilterDialog(ColumnKind kind, const QString &columnTitle, const QVariant &currentValue,
                                       QWidget *parent)
    : QDialog(parent), kind(kind)
{
    setObjectName(QStringLiteral("ColumnFilterDialog"));
    setWindowTitle(QStringLiteral("查询条件"));
    auto *main = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    main->addLayout(form);
    form->addRow(new QLabel(columnTitle));
    const QString current = currentValue.toString().trimmed();
    switch (kind) {
    case ColumnKind::Text:
        EditText = new QLineEdit(current);
        form->addRow(QStringLiteral("包含:"), EditText);
        connect(EditText, &QLineEdit::textChanged, this, &ColumnFilterDialog::UpdateOK);
        break;
    case ColumnKind::Number:
        // Both ends start at the cell's value: 5 gives the range 5 to 5, which accepts only 5
        // until an end is changed or emptied.
        EditFrom = new QLineEdit(current);
        EditTo = new QLineEdit(current);
        form->addRow(QStringLiteral("自:"), EditFrom);
        form->addRow(QStringLiteral("止:"), EditTo);
        for (QLineEdit *e : {EditFrom, EditTo}) connect(e, &QLineEdit::textChanged, this, &ColumnFilterDialog::UpdateOK);
        break;
    case ColumnKind::Date:
        DateFrom = datePicker(DateOfValue(currentValue));
        DateTo = datePicker(DateOfValue(currentValue));
        form->addRow(QStringLiteral("自:"), DateFrom);
        form->addRow(QStringLiteral("止:"), DateTo);
        break;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("确定"));
    BtnCancel = new QPushButton(QStringLiteral("取消"));
    BtnOK->setDefault(true);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    main->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The prefilled text was set before the slots were connected, so OK gets its first state here;
    // BtnOK must exist by now.
    UpdateOK();
}

void ColumnFilterDialog::UpdateOK()
{
    bool valid = true;
    switch (kind) {
    case ColumnKind::Text:
        valid = !EditText->text().trimmed().isEmpty();
        break;
    case ColumnKind::Number:
        // "12" and a blank pass as 12 or more, "12" and "x" fail, and two blanks fail because they
        // would limit nothing.
        valid = blankOrNumber(EditFrom) && blankOrNumber(EditTo) && (numberOf(EditFrom) || numberOf(EditTo));
        break;
    case ColumnKind::Date:
        break;
    }
    BtnOK->setEnabled(valid);
}

ColumnCondition ColumnFilterDialog::Condition(int column) const
{
    ColumnCondition c;
    c.column = column;
    c.kind = kind;
    switch (kind) {
    case ColumnKind::Text:
        c.text = EditText->text().trimmed();
        break;
    case ColumnKind::Number:
        c.from = numberOf(EditFrom);
        c.to = numberOf(EditTo);
        break;
    case ColumnKind::Date:
        c.fromDate = DateFrom->date();
        c.toDate = DateTo->date();
        break;
    }
    return c;
}
