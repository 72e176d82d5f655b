/*
 * Decides row by row whether a source model's cells meet the confirmed conditions.
 * filterAcceptsRow fetches each cell in the role that suits the condition's kind and leaves the
 * comparison to ColumnCondition::Accepts, which reads days through DateOfValue. Adding or clearing
 * conditions runs the filter again. Columns are numbered as in the source model.
 */
#include "platform/data/ColumnFilterProxy.h"

#include <QDateTime>

QDate DateOfValue(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    for (const char *form : {"yyyyMMdd", "yyyy.MM.dd", "yyyy-MM-dd"}) {
        // The whole text must fit the form: "2024-03-15" passes at the third, "2024-03-15 08:00"
        // at none.
        const QDate day = QDate::fromString(text, QLatin1StringView(form));
        if (day.isValid()) return day;
    }
    return {};
}

bool ColumnCondition::Accepts(const QVariant &value) const
{
    switch (kind) {
    case ColumnKind::Text:
        return value.toString().trimmed().contains(text, Qt::CaseInsensitive);
    case ColumnKind::Number: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        // A blank or non-numeric value fails even where an end is open: with from 10 and no to, 12
        // stays and a blank goes.
        return ok && (!from || *from <= number) && (!to || number <= *to);
    }
    case ColumnKind::Date: {
        const QDate day = DateOfValue(value);
        return day.isValid() && (!fromDate.isValid() || fromDate <= day) && (!toDate.isValid() || day <= toDate);
    }
    }
    return false;
}

ColumnFilterProxy::ColumnFilterProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

void ColumnFilterProxy::SetColumnKind(int column, ColumnKind kind)
{
    kinds.insert(column, kind);
}

ColumnKind ColumnFilterProxy::KindOf(int column) const
{
    if (kinds.contains(column)) return kinds.value(column);
    const QAbstractItemModel *source = sourceModel();
    if (!source || source->rowCount() == 0) return ColumnKind::Text;
    // The source's first row is asked, not the first one shown, so filtering and sorting here do
    // not change the kind. A null that carries a type counts by that type.
    switch (source->index(0, column).data(valueRole).metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return ColumnKind::Number;
    case QMetaType::QDate: case QMetaType::QDateTime:
        return ColumnKind::Date;
    default:
        return ColumnKind::Text;
    }
}

void ColumnFilterProxy::AddCondition(const ColumnCondition &condition)
{
    conditions.append(condition);
    invalidateRowsFilter();
}

void ColumnFilterProxy::ClearConditions()
{
    if (conditions.isEmpty()) return;
    conditions.clear();
    invalidateRowsFilter();
}

bool ColumnFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (const ColumnCondition &c : conditions) {
        const QModelIndex cell = sourceModel()->index(sourceRow, c.column, sourceParent);
        // A text condition sees what the user sees, such as a label in place of its code.
        if (!c.Accepts(cell.data(c.kind == ColumnKind::Text ? Qt::DisplayRole : valueRole))) return false;
    }
    return true;
}
