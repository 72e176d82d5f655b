#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <optional>

// How a column's values are compared by a column filter.
enum class ColumnKind { Text, Number, Date };

// One confirmed column filter. Text: the value, trimmed, contains the text,
// letter case ignored. Number: from <= value <= to, an empty end is open.
// Date: from <= day <= to, both days included, an invalid end is open.
struct ColumnCondition {
    int column = -1;
    ColumnKind kind = ColumnKind::Text;
    QString text;
    std::optional<double> from, to;
    QDate fromDate, toDate;

    bool Accepts(const QVariant &value) const;
};

// The day a value stands for: a date, a date and time, or a text in one of the
// forms "YYYYMMDD", "YYYY.MM.DD", "YYYY-MM-DD"; an invalid date otherwise.
QDate DateOfValue(const QVariant &value);

// Narrows the rows of any model by the column filters added to it; a row
// stays while it satisfies every one. Runs on the rows the source holds.
class ColumnFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ColumnFilterProxy(QObject *parent = nullptr);

    // Fixes a column's kind; otherwise it follows the type of its first value.
    void SetColumnKind(int column, ColumnKind kind);
    ColumnKind KindOf(int column) const;
    // The role that carries a cell's stored value (Qt::EditRole unless set);
    // texts are compared as shown, numbers and dates by this value.
    void SetValueRole(int role) { valueRole = role; }
    int ValueRole() const { return valueRole; }

    void AddCondition(const ColumnCondition &condition);
    void ClearConditions();
    const QList<ColumnCondition> &Conditions() const { return conditions; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QHash<int, ColumnKind> kinds;
    QList<ColumnCondition> conditions;
    int valueRole = Qt::EditRole;
};
