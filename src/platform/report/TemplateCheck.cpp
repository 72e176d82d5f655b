/*
 * Walks a template's element tree and collects findings on what will not print as designed,
 * leaving the template unchanged. Run goes through the root's children, Page takes a report page
 * with its bands, and Object takes what stands in a band. Expressions go through Check, which
 * passes the data fields they name to Field. Say gathers the findings in one list, which Run sorts
 * by line at the end.
 */
#include "platform/report/TemplateCheck.h"

#include "platform/report/BandTree.h"
#include "platform/report/Expression.h"
#include "platform/report/TemplateReader.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace Report {

namespace {

// Names an expression may use without a variable of that name. They match in either case, while
// template variables must match exactly.
const QStringList kPrintoutNames = {"Line", "Line#", "Page", "Page#", "TotalPages", "TotalPages#", "Date", "Time", "Now"};

class Checker {
public:
    Checker(const ReportTemplate &report, const SuppliedData &data) : report(report)
    {
        // Keyed by name for lookup; if a data set is listed twice, the columns of the later entry
        // stand.
        for (const auto &[name, columns] : data) supplied.insert(name, columns);
        for (const auto &[name, value] : report.variables) variables << name;
    }

    QList<CheckFinding> Run()
    {
        const Element &root = report.root;
        if (report.ScriptHasStatements()) Say(root, QStringLiteral("ScriptText"), QStringLiteral("模板的脚本有语句，不会执行"));
        Events(root, QStringLiteral("TfrxReport"));
        for (const Element &child : root.children) {
            if (child.tag == QLatin1StringView("Datasets")) {
                for (const Element &item : child.children) DataSetName(item, item.Attribute(u"DataSetName"), item.Attribute(u"DataSetName"));
            } else if (child.tag == QLatin1StringView("Variables")) {
                // Names that start with a blank are headings, not variables, and a variable
                // without a value has no expression to check.
                for (const Element &item : child.children)
                    if (!item.Attribute(u"Name").startsWith(u' ') && !item.Attribute(u"Value").trimmed().isEmpty())
                        Check(item, item.Attribute(u"Name"), item.Attribute(u"Value"), QStringLiteral("变量的值"));
            } else if (child.tag == QLatin1StringView("TfrxReportPage")) {
                Page(child);
            } else if (child.tag == QLatin1StringView("TfrxDialogPage")) {
                Say(child, child.Attribute(u"Name"), QStringLiteral("对话框页不会显示"));
            } else if (child.tag == QLatin1StringView("TfrxDataPage")) {
                for (const Element &component : child.children)
                    Say(component, component.Attribute(u"Name"), QStringLiteral("数据组件 %1 不会执行").arg(component.tag));
            }
        }
        // A stable sort keeps findings on the same line in the order the checks made them.
        std::stable_sort(findings.begin(), findings.end(), [](const CheckFinding &a, const CheckFinding &b) { return a.line < b.line; });
        return findings;
    }

private:
    void Say(const Element &e, const QString &name, const QString &text)
    {
        // An element without a name is listed under its tag, so a finding can still be placed.
        findings.append({e.line, name.isEmpty() ? e.tag : name, text});
    }

    // False only for a procedure the script defines with an empty body, which changes nothing.
    bool ProcedureDoesSomething(const QString &procedure) const
    {
        // The first capture is what stands between the header and "begin", the second is the body
        // up to the first "end;". For "procedure A(Sender: TObject); begin end;" both are blank,
        // so the event is not reported.
        const QRegularExpression definition(QStringLiteral("\\bprocedure\\s+%1\\b[^;]*;(.*?)\\bbegin\\b(.*?)\\bend\\s*;")
                                                .arg(QRegularExpression::escape(procedure.trimmed())),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const auto m = definition.match(report.script);
        // A procedure the script does not define counts as doing something, and so does one that
        // has only local declarations.
        return !m.hasMatch() || !m.captured(1).trimmed().isEmpty() || !m.captured(2).trimmed().isEmpty();
    }

    // Events name script procedures, which the engine never runs.
    void Events(const Element &e, const QString &name)
    {
        for (const auto &[attribute, value] : e.attributes)
            if (attribute.startsWith(QLatin1StringView("On")) && !value.trimmed().isEmpty() && ProcedureDoesSomething(value))
                Say(e, name, QStringLiteral("事件 %1 调用的脚本过程 %2 不会执行").arg(attribute, value));
    }

    void DataSetName(const Element &e, const QString &name, const QString &dataSet)
    {
        // An empty name means that no data set is bound, which is no finding.
        if (!dataSet.isEmpty() && !supplied.contains(dataSet))
            Say(e, name, QStringLiteral("数据集“%1”不在病例报告提供的数据集中").arg(dataSet));
    }

    void Field(const Element &e, const QString &name, const QString &dataSet, const QString &field)
    {
        // Data set names must match exactly, field names in either case. Unlike in DataSetName, an
        // empty data set name is looked up like the others, since a field needs a data set to come
        // from.
        const auto columns = supplied.constFind(dataSet);
        if (columns == supplied.cend()) {
            Say(e, name, QStringLiteral("数据集“%1”不在病例报告提供的数据集中").arg(dataSet));
            // Stops here so that an unknown data set does not bring a second finding about its
            // field.
            return;
        }
        if (!columns->contains(field, Qt::CaseInsensitive)) Say(e, name, QStringLiteral("数据集“%1”没有字段“%2”").arg(dataSet, field));
    }

    // An expression as the engine will read it; what it names must be there.
    void Check(const Element &e, const QString &name, const QString &text, const QString &what)
    {
        ExpressionParts parts;
        try {
            // A text that does not parse becomes a finding, and the check goes on with the rest of
            // the template.
            parts = Expression::Parse(text).Parts();
        } catch (const ExpressionError &error) {
            Say(e, name, QStringLiteral("%1 [%2] 无法计算：%3").arg(what, text, error.message));
            return;
        }
        for (const auto &[dataSet, field] : parts.fields) Field(e, name, dataSet, field);
        for (const QString &n : parts.names)
            if (!kPrintoutNames.contains(n.trimmed(), Qt::CaseInsensitive) && !variables.contains(n.trimmed()))
                Say(e, name, QStringLiteral("%1 [%2] 无法计算：不认识“%3”").arg(what, text, n.trimmed()));
        // dataBands holds the bands of one page, so a band that stands on another page is reported
        // as unknown.
        for (const QString &band : parts.bands)
            if (!dataBands.contains(band)) Say(e, name, QStringLiteral("%1 [%2] 无法计算：没有数据区“%3”").arg(what, text, band));
    }

    void Page(const Element &page)
    {
        Events(page, page.Attribute(u"Name"));
        // report.pages has one entry for each TfrxReportPage child, in the same order. Page must
        // therefore run exactly once per such child, or the index pairs an element with the wrong
        // typed page.
        const ReportPage &typed = report.pages.at(pageIndex++);
        dataBands.clear();
        // Gathered in a pass of its own before any expression is checked, because an expression
        // may name a data band that stands further down the page.
        for (const Element &band : page.children)
            if (const auto kind = BandKindOf(band.tag); kind && DataLevel(*kind)) dataBands << band.Attribute(u"Name");
        QSet<QString> orphans;
        for (const Band *b : DataTreeOf(typed).orphans) orphans << b->name;
        for (const Element &band : page.children) {
            const QString name = band.Attribute(u"Name");
            if (!BandKindOf(band.tag)) {
                Say(band, name, QStringLiteral("区的类型 %1 不会印出").arg(band.tag));
                // The objects of a band that is not printed are not checked: one finding for the
                // band covers them.
                continue;
            }
            if (orphans.contains(name)) Say(band, name, QStringLiteral("区不属于任何数据区，不会印出"));
            Events(band, name);
            DataSetName(band, name, band.Attribute(u"DataSetName", band.Attribute(u"DataSet")));
            for (QStringView attribute : {u"Condition", u"Filter"})
                if (!band.Attribute(attribute).trimmed().isEmpty())
                    Check(band, name, band.Attribute(attribute), attribute == u"Filter" ? QStringLiteral("筛选条件") : QStringLiteral("分组条件"));
            for (const Element &object : band.children) Object(object);
        }
    }

    void Object(const Element &e)
    {
        const ReportObject o = ObjectOf(e);
        // Comes before the visibility test, so events of a hidden object are still reported.
        Events(e, o.name);
        if (!o.visible) return; // prints nothing, whatever it holds
        if (o.kind == ObjectKind::Unknown) {
            Say(e, o.name, QStringLiteral("对象类型 %1 不会印出").arg(e.tag));
            return;
        }
        // With a field bound, Field checks the data set as well; otherwise only the data set name
        // is left to check.
        if (!o.dataField.isEmpty()) Field(e, o.name, o.dataSet, o.dataField);
        else DataSetName(e, o.name, o.dataSet);
        if (!o.expression.trimmed().isEmpty()) Check(e, o.name, o.BareExpression(), QStringLiteral("表达式"));
        if (o.kind == ObjectKind::Barcode && !SymbologyOf(o.barcode.type))
            Say(e, o.name, QStringLiteral("条码类型 %1 不支持").arg(o.barcode.type));
        if (o.kind != ObjectKind::Memo && o.kind != ObjectKind::Barcode) return;
        if (const QString why = o.format.Unsupported(); !why.isEmpty() && o.kind == ObjectKind::Memo) Say(e, o.name, why);
        // Text is searched for expressions only when neither a data field nor an expression is set
        // on the object.
        if (o.allowExpressions && o.dataField.isEmpty() && o.expression.isEmpty())
            for (const QString &expression : ExpressionsOf(o.text, o.delimiters)) Check(e, o.name, expression, QStringLiteral("表达式"));
    }

    // Held by reference, so the template must outlive the Checker; CheckTemplate uses it within a
    // single call.
    const ReportTemplate &report;
    QHash<QString, QStringList> supplied;
    QStringList variables;
    QStringList dataBands;
    qsizetype pageIndex = 0;
    QList<CheckFinding> findings;
};

}

QList<CheckFinding> CheckTemplate(const ReportTemplate &report, const SuppliedData &data)
{
    return Checker(report, data).Run();
}

}
