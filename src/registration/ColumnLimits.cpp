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

namespace {

struct Declared {
    qsizetype size;
    bool characters; // VARCHAR2(n CHAR)
};

// As the schema declares them, for the columns that edits are bound to.
const QHash<QString, Declared> &declared()
{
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
                          {"BS0000", 1000}, {"KSSMC0", 200}, {"QTCBZD", 200}, {"QTJWBS", 200}});
        add("YS_SYSPMX", {{"SPMC00", 100}, {"SPPP00", 100}, {"SCCJ00", 200}, {"GMDZ00", 200}, {"JSDZ00", 200},
                          {"GMDZSF", 60}, {"GMDZCS", 60}, {"GMDZXQ", 60}, {"JSDZSF", 60}, {"JSDZCS", 60},
                          {"JSDZXQ", 60}});
        add("YS_SYBBCJ", {{"BBBH00", 40}, {"BBSL00", 20}, {"BZ0000", 200}});
        return c;
    }();
    return columns;
}

TextLimit::Size sizeOf(const QString &table, const QString &column, const QSqlRecord &reported, TextLimit::Counting bytes)
{
    const Declared d = declared().value(table + u'.' + column, {0, true});
    const int length = reported.contains(column) ? reported.field(column).length() : -1;
    if (length > 0 && (d.size == 0 || length < d.size)) return {length, bytes};
    return {d.size, d.characters ? TextLimit::Counting::Characters : bytes};
}

}

namespace ColumnLimits {

void Limit(const QString &table, const QList<std::pair<QWidget *, const char *>> &controls)
{
    const QSqlDatabase &db = CurrentDataModule().DBHis;
    const QSqlRecord reported = db.isOpen() ? db.record(table) : QSqlRecord();
    const auto bytes = db.connectOptions().contains(QLatin1StringView("CHARSET=ZHS16GBK"), Qt::CaseInsensitive)
                           ? TextLimit::Counting::GbkBytes
                           : TextLimit::Counting::Utf8Bytes;
    for (const auto &[control, column] : controls) {
        const TextLimit::Size size = sizeOf(table, QLatin1StringView(column), reported, bytes);
        if (size.maximum <= 0) continue;
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit()) TextLimit::Apply(combo->lineEdit(), size);
        else if (auto *edit = qobject_cast<QLineEdit *>(control)) TextLimit::Apply(edit, size);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) TextLimit::Apply(memo, size);
    }
}

}
