#pragma once

// Small templates written in a test, laid out over rows the test gives.

#include "TestDatabase.h"
#include "platform/data/DataSetSource.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/TemplateReader.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace TemplateFixture {

// The moment every fixture report is printed at.
inline QDateTime PrintTime()
{
    return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
}

// A template of one A4 page with 10 mm margins holding the bands given; `head` goes before the page (variables …).
inline QByteArray Xml(const QString &bands, const QString &head = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<TfrxReport Version=\"3.0\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\n%2\n"
                          "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" LeftMargin=\"10\" RightMargin=\"10\" "
                          "TopMargin=\"10\" BottomMargin=\"10\">\n%1\n</TfrxReportPage>\n</TfrxReport>\n")
        .arg(bands, head)
        .toUtf8();
}

// An attribute value as the file holds it.
inline QString Escaped(const QString &value)
{
    return QString(value).toHtmlEscaped().replace(u'"', QStringLiteral("&#34;")).replace(QStringLiteral("\n"), QStringLiteral("&#13;&#10;"));
}

inline QString Object(const QString &tag, const QString &name, double left, const QString &attributes)
{
    return QStringLiteral("<%1 Name=\"%2\" Left=\"%3\" Top=\"0\" Width=\"200\" Height=\"18\" %4/>").arg(tag, name).arg(left).arg(attributes);
}

inline QString Memo(const QString &name, const QString &text, const QString &attributes = {})
{
    return Object(QStringLiteral("TfrxMemoView"), name, 0, QStringLiteral("Text=\"%1\" %2").arg(Escaped(text), attributes));
}

inline QString BandXml(const QString &tag, const QString &name, double top, double height, const QString &content, const QString &attributes = {})
{
    return QStringLiteral("<%1 Name=\"%2\" Left=\"0\" Top=\"%3\" Width=\"718\" Height=\"%4\" %6>%5</%1>")
        .arg(tag, name)
        .arg(top)
        .arg(height)
        .arg(content, attributes);
}

inline Report::PreparedReport Prepare(const QByteArray &xml, const Report::DataSets &sets = {})
{
    QStringList names;
    for (const Report::NamedDataSet &d : sets) names << d.name;
    return Report::Prepare(Report::ParseTemplate(xml, QStringLiteral("test.fr3"), names), sets, PrintTime());
}

// The texts of a page's objects in the order printed.
inline QStringList Texts(const Report::PreparedPage &page)
{
    QStringList t;
    for (const Report::PlacedObject &o : page.objects) t << o.object.text;
    return t;
}

// Rows with named columns, read through a real query of the embedded database
// into a data set; the report reads them through its adapter. The sets live as long as this.
class Rows {
public:
    const Report::DataSource *Make(const QStringList &columns, const QList<QVariantList> &rows)
    {
        QStringList selects;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList values;
            for (int c = 0; c < columns.size(); ++c) values << QStringLiteral(":V%1_%2 %3").arg(r).arg(c).arg(columns.at(c));
            selects << QStringLiteral("select %1 from dual").arg(values.join(u','));
        }
        if (rows.isEmpty()) {
            QStringList nulls;
            for (const QString &c : columns) nulls << QStringLiteral("NULL ") + c;
            selects << QStringLiteral("select %1 from dual where 1=0").arg(nulls.join(u','));
        }
        QSqlQuery q(database.db);
        q.prepare(selects.join(QStringLiteral(" union all ")));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns.size(); ++c) q.bindValue(QStringLiteral(":V%1_%2").arg(r).arg(c), rows.at(r).value(c));
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
        auto held = std::make_unique<Held>();
        held->data.Load(q);
        sets.push_back(std::move(held));
        return &sets.back()->source;
    }

private:
    struct Held {
        DataSet data;
        DataSetSource source{data};
    };
    TestDatabase database;
    std::vector<std::unique_ptr<Held>> sets;
};

}
