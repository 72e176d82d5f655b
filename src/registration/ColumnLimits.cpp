/*
 * Keeps the texts of bound edits within the sizes of their database columns, both while typing and
 * at saving. Limit puts the sizes on the controls, FirstOverflow measures the values about to be
 * written, and Select marks the excess of the one it found. The first two take their sizes from
 * the same place, which weighs the declared schema against what the connected database reports. An
 * Overflow points into the field list it was made from, so that list must live until Select is
 * done.
 */
#include "registration/ColumnLimits.h"

#include "controls/TextLimit.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextCursor>

namespace {

// A column's declared size and its unit: characters when the flag is true, otherwise bytes in the
// connection's character set.
struct Declared {
    qsizetype size;
    bool characters; // VARCHAR2(n CHAR)
};

// As the schema declares them, for the columns that edits are bound to.
const QHash<QString, Declared> &declared()
{
    // Built once, on the first call. Keys have the form "YS_SYJBDJ.SFZH00" and are case-sensitive,
    // so callers must pass names in capitals as here.
    static const QHash<QString, Declared> columns = [] {
        QHash<QString, Declared> c;
        auto add = [&c](const char *table, std::initializer_list<std::pair<const char *, qsizetype>> sizes) {
            for (const auto &[column, size] : sizes)
                c.insert(QLatin1StringView(table) + u'.' + QLatin1StringView(column), {size, true});
        };
        add("YS_SYJBDJ", {{"SFZH00", 30}, {"BRLXDH", 30}, {"JHRXM0", 40}, {"GZDWMC", 200}, {"BRLXDZ", 200},
                          {"DZSF00", 60}, {"DZDJS0", 60}, {"DZXQ00", 60}, {"DZXZ00", 60}, {"BRZY00", 40},
                          {"BRTW00", 20}, {"OTCS00", 20}, {"FXCS00", 20}, {"QTZZ00", 200}, {"QTXH00", 200},
                          {"QTHX00", 200}, {"QTXNXG", 200}, {"QTMNXT", 200}, {"QTSJXT", 200}, {"QTPXZZ", 200},
                          {"BS0000", 1000}, {"KSSMC0", 200}, {"QTCBZD", 200}, {"QTJWBS", 200}, {"TKYCBX", 40},
                          {"FXXZBX", 40}, {"ZDMC00", 200}, {"HZXM00", 40}, {"MZH000", 20}, {"BRLS00", 20}});
        add("YS_SYSPMX", {{"SPMC00", 100}, {"SPPP00", 100}, {"SCCJ00", 200}, {"GMDZ00", 200}, {"JSDZ00", 200},
                          {"GMDZSF", 60}, {"GMDZCS", 60}, {"GMDZXQ", 60}, {"JSDZSF", 60}, {"JSDZCS", 60},
                          {"JSDZXQ", 60}, {"SPFL00", 60}, {"JGBZFS", 60}, {"JSCSLX", 60}, {"GMCSLX", 60},
                          {"GMJNJW", 10}, {"JSJNJW", 10}});
        add("YS_SYBBCJ", {{"BBBH00", 40}, {"BBSL00", 20}, {"BZ0000", 200}, {"BBLX00", 60}, {"BBDW00", 20}});
        return c;
    }();
    return columns;
}

// The unit matters for Chinese text: ten common characters take 20 bytes in GBK but 30 in UTF-8.
TextLimit::Counting byteCounting(const QSqlDatabase &db)
{
    return db.connectOptions().contains(QLatin1StringView("CHARSET=ZHS16GBK"), Qt::CaseInsensitive)
               ? TextLimit::Counting::GbkBytes
               : TextLimit::Counting::Utf8Bytes;
}

// The size of each field's column, in the order of the fields.
QList<TextLimit::Size> sizesOf(const QString &table, const QList<ColumnLimits::Field> &fields)
{
    const QSqlDatabase &db = CurrentDataModule().DBHis;
    // With the database closed the record is empty, and the declared sizes alone apply.
    const QSqlRecord reported = db.isOpen() ? db.record(table) : QSqlRecord();
    const TextLimit::Counting bytes = byteCounting(db);
    QList<TextLimit::Size> sizes;
    for (const ColumnLimits::Field &f : fields) {
        const QString column = QLatin1StringView(f.column);
        const Declared d = declared().value(table + u'.' + column, {0, true});
        const int length = reported.contains(column) ? reported.field(column).length() : -1;
        // A reported length counts as bytes and wins only if it is smaller than the declared size
        // or none is declared. For 200 declared characters, a reported 100 gives 100 bytes, while
        // 400 leaves 200 characters. A column known to neither gets 0, which callers take as no
        // limit.
        if (length > 0 && (d.size == 0 || length < d.size)) sizes << TextLimit::Size{length, bytes};
        else sizes << TextLimit::Size{d.size, d.characters ? TextLimit::Counting::Characters : bytes};
    }
    return sizes;
}

// A combo box is limited through its inner edit. The result is null for a combo that is not
// editable and for other controls, such as a memo.
QLineEdit *lineEditOf(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

}

namespace ColumnLimits {

void Limit(const QString &table, const QList<Field> &fields)
{
    const QList<TextLimit::Size> sizes = sizesOf(table, fields);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (sizes[i].maximum <= 0) continue;
        if (QLineEdit *edit = lineEditOf(fields[i].control)) TextLimit::Apply(edit, sizes[i]);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(fields[i].control)) TextLimit::Apply(memo, sizes[i]);
    }
}

// Measures what the callback returns, not what the control shows, so a text that the save drops
// cannot overflow. A result with a null field means that everything fits.
Overflow FirstOverflow(const QString &table, const QList<Field> &fields, const std::function<QString(const QString &)> &value)
{
    const QList<TextLimit::Size> sizes = sizesOf(table, fields);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (sizes[i].maximum <= 0) continue;
        const qsizetype measured = TextLimit::Measure(value(QLatin1StringView(fields[i].column)), sizes[i].counting);
        if (measured <= sizes[i].maximum) continue;
        // The unit, %3, appears twice in the message, after the maximum and after the measured
        // size.
        return {&fields[i], sizes[i],
                QStringLiteral("%1太长：最多 %2 %3，现有 %4 %3，请修改后再保存！")
                    .arg(QString::fromUtf8(fields[i].caption))
                    .arg(sizes[i].maximum)
                    .arg(TextLimit::UnitName(sizes[i].counting))
                    .arg(measured)};
    }
    return {};
}

// Needs an overflow whose field is set; the empty result of FirstOverflow must not be passed in.
void Select(const Overflow &overflow)
{
    QWidget *control = overflow.field->control;
    control->setFocus();
    if (QLineEdit *edit = lineEditOf(control)) {
        // The selection starts where the fitting part ends: 45 characters in a column of 40 select
        // the last five.
        const int fits = int(TextLimit::FittingLength(edit->text(), overflow.size));
        edit->setSelection(fits, int(edit->text().size()) - fits);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(TextLimit::FittingLength(memo->toPlainText(), overflow.size)));
        // KeepAnchor holds the start at the fitting length while the cursor moves to the end; a
        // plain move would select nothing.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
}

}
