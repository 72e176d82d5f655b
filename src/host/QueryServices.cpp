/*
 * Runs the small SQL services of a call on the one qryGeneral query of the current data module.
 * The functions fetch that query through generalQuery, which throws when no module is set, and
 * hand their statement to run, which turns a failure into EDatabaseError. Because the query is
 * shared, a result must be read before the next service starts.
 */
#include "controls/ExpandComboBox.h"
#include "platform/data/ColumnText.h"
#include "host/HisErrors.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"

#include <QSqlError>
#include <QSqlRecord>
#include <cmath>

TfrmDB &CurrentDataModule()
{
    if (!PluginContext.DataModule) throw EDatabaseError(QStringLiteral("no database connection"));
    return *PluginContext.DataModule;
}

namespace {

QSqlQuery &generalQuery()
{
    return CurrentDataModule().qryGeneral;
}

void run(QSqlQuery &q, const QString &sql, const QVariantMap &values = {})
{
    // Ends the previous result, which NextSequenceValue and others leave open on the shared query.
    q.finish();
    // With values, the key "DATESTR" is bound as ":DATESTR"; a failed prepare skips the binding
    // and counts as a failure.
    const bool ok = values.isEmpty() ? q.exec(sql) : (q.prepare(sql) && [&] {
        for (auto it = values.cbegin(); it != values.cend(); ++it) q.bindValue(u':' + it.key(), it.value());
        return q.exec();
    }());
    if (!ok) throw EDatabaseError(q.lastError().text());
}

}

QString ReadSystemParameter(const QString &name, const QString &defaultValue)
{
    QSqlQuery &q = generalQuery();
    run(q, QStringLiteral("select trim(Value0) Value0 from XT_XTCS00 a where name00='") + name + QStringLiteral("'   "));
    // The default stands in only for a missing row; a row whose Value0 is null gives an empty
    // text.
    const QString value = q.next() ? q.value(QStringLiteral("Value0")).toString() : defaultValue;
    q.finish();
    return value;
}

qint64 NextSequenceValue(const QString &sequenceName)
{
    QSqlQuery &q = generalQuery();
    run(q, QStringLiteral("Select ") + sequenceName.trimmed() + QStringLiteral(".NextVal Val from Dual"));
    if (!q.next()) throw EDatabaseError(QStringLiteral("sequence %1 gave no value").arg(sequenceName.trimmed()));
    return qint64(std::trunc(q.value(QStringLiteral("Val")).toDouble()));
}

QString FormatServerDate(const QString &format, const QString &dateText)
{
    if (dateText.isEmpty()) return {};
    const QString mask = format.isEmpty() ? QStringLiteral("YYYY.MM.DD") : format;
    try {
        QSqlQuery &q = generalQuery();
        // The way through to_date and back makes the server check the text and write it in the
        // mask's full form, "2024.3.5" as "2024.03.05".
        run(q, QStringLiteral("select to_char(to_date(:DATESTR,'%1'),'%1') DATESTR from Dual").arg(mask),
            {{QStringLiteral("DATESTR"), dateText}});
        return q.next() ? q.value(QStringLiteral("DATESTR")).toString() : QString();
    } catch (const std::exception &) {
        return {}; // a text that is no date reads as no date
    }
}

void FillComboFromTable(TExpandComboBox *combo, const QString &table, const QString &condition,
                        const QString &displayField, const QString &valueField, int itemIndex, bool addBlank)
{
    if (!combo || table.isEmpty() || displayField.isEmpty() || valueField.isEmpty()) return;
    // Cleared before the query runs, so a failing statement throws with the old entries already
    // gone.
    combo->ClearAll();
    QString sql = QStringLiteral("select ") + displayField + u',' + valueField + QStringLiteral(" from ") + table;
    if (!condition.isEmpty()) sql += QStringLiteral("\n where ") + condition;
    QSqlQuery &q = generalQuery();
    run(q, sql);
    if (addBlank) combo->AddPair(QString(), QString());
    while (q.next()) combo->AddPair(ColumnText(q.value(0)), ColumnText(q.value(1)));
    // The index counts the blank entry too: with addBlank, 1 selects the first row of the table. A
    // negative index selects nothing here.
    if (itemIndex >= 0) combo->SetItemIndex(itemIndex);
}

int ExecSql(const QString &statement, const QVariantMap &values)
{
    QSqlQuery &q = generalQuery();
    run(q, statement, values);
    // This is -1 when the driver cannot tell the number of rows.
    return q.numRowsAffected();
}
