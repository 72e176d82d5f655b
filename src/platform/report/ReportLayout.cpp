#include "platform/report/ReportLayout.h"

#include "platform/report/BandStretch.h"
#include "platform/report/ReportExpressions.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// Stands for the page count until every page is laid out.
const QString kTotalPagesMark = QStringLiteral("\u0001TotalPages\u0001");

// A master band with the header and footer that belong to it.
struct DataGroup {
    const Band *header = nullptr;
    const Band *master = nullptr;
    const Band *footer = nullptr;
};

class Layout {
public:
    Layout(const DataSets &dataSets, const QDateTime &printed) : printed(printed)
    {
        for (const NamedDataSet &d : dataSets) sets.insert(d.name, d.data);
    }

    void Run(const ReportTemplate &report)
    {
        if (report.ScriptHasStatements()) Notice(QStringLiteral("模板中的脚本没有执行。"));
        for (const ReportPage &page : report.pages) LayOutDesign(page);
        for (PreparedPage &page : result.pages)
            for (PlacedObject &o : page.objects) o.object.text.replace(kTotalPagesMark, QString::number(result.pages.size()));
    }

    PreparedReport result;

private:
    void LayOutDesign(const ReportPage &page)
    {
        design = &page;
        area = page.PrintableUnits();
        for (const QString &band : page.unsupported) Notice(QStringLiteral("区 %1 的类型不支持，没有印出。").arg(band));
        StartPage(true);
        for (const DataGroup &g : DataGroups()) PrintGroup(g);
        if (const Band *summary = Find(BandKind::ReportSummary)) Place(*summary);
        FinishPage();
    }

    const Band *Find(BandKind kind) const
    {
        for (const Band &b : design->bands)
            if (b.kind == kind) return &b;
        return nullptr;
    }

    // Master bands in the order of their Top; a header belongs to the master
    // band below it, a footer to the one above it.
    QList<DataGroup> DataGroups() const
    {
        QList<const Band *> masters;
        for (const Band &b : design->bands)
            if (b.kind == BandKind::MasterData) masters << &b;
        std::stable_sort(masters.begin(), masters.end(), [](const Band *a, const Band *b) { return a->rect.top() < b->rect.top(); });
        QList<DataGroup> groups;
        for (const Band *m : masters) groups.append({nullptr, m, nullptr});
        for (const Band &b : design->bands) {
            if (b.kind == BandKind::Header) {
                for (DataGroup &g : groups)
                    if (g.master->rect.top() >= b.rect.top() && !g.header) { g.header = &b; break; }
            } else if (b.kind == BandKind::Footer) {
                for (auto it = groups.rbegin(); it != groups.rend(); ++it)
                    if (it->master->rect.top() <= b.rect.top() && !it->footer) { it->footer = &b; break; }
            }
        }
        return groups;
    }

    void PrintGroup(const DataGroup &g)
    {
        const DataSource *data = sets.value(g.master->dataSet);
        const int rows = g.master->dataSet.isEmpty() ? g.master->rowCount : data ? data->RowCount() : 0;
        if (rows == 0) return;
        if (g.header) Place(*g.header);
        if (g.header && g.header->reprintOnNewPage) repeatedHeader = g.header;
        for (int row = 0; row < rows; ++row) {
            currentRow[g.master->dataSet] = row;
            line = row + 1;
            Place(*g.master);
        }
        repeatedHeader = nullptr;
        if (g.footer) Place(*g.footer);
    }

    void StartPage(bool designStart)
    {
        PreparedPage page;
        page.size = design->PaperUnits();
        result.pages.append(page);
        y = area.top();
        const Band *footer = Find(BandKind::PageFooter);
        bottom = area.bottom() - (footer ? footer->rect.height() : 0);
        if (designStart)
            if (const Band *title = Find(BandKind::ReportTitle)) Put(*title);
        const bool firstPage = result.pages.size() == 1;
        if (const Band *header = Find(BandKind::PageHeader); header && (header->printOnFirstPage || !firstPage)) Put(*header);
        if (const Band *columns = Find(BandKind::ColumnHeader)) Put(*columns);
        pageStart = y;
    }

    void FinishPage()
    {
        const Band *footer = Find(BandKind::PageFooter);
        if (!footer || (!footer->printOnFirstPage && result.pages.size() == 1)) return;
        y = area.bottom() - footer->rect.height();
        Put(*footer);
    }

    // A band of the data, with a new page first when it does not fit or asks for one.
    void Place(const Band &band)
    {
        const bool pageUsed = y > pageStart;
        LaidOutBand laid = LayOut(band);
        if (pageUsed && (band.startNewPage || y + laid.height > bottom + 0.01)) {
            FinishPage();
            StartPage(false);
            if (repeatedHeader) Put(*repeatedHeader);
            laid = LayOut(band); // its page number changed
        }
        Append(band, laid);
        if (band.child.isEmpty()) return;
        for (const Band &child : design->bands)
            if (child.kind == BandKind::Child && child.name == band.child && &child != &band) {
                Place(child);
                break;
            }
    }

    void Put(const Band &band) { Append(band, LayOut(band)); }

    // A band's objects as they print, relative to the band, grown to their texts when it stretches.
    struct LaidOutBand {
        QList<PlacedObject> objects;
        double height;
    };

    LaidOutBand LayOut(const Band &band)
    {
        LaidOutBand laid{{}, band.rect.height()};
        for (const ReportObject &o : band.objects) laid.objects.append(Placed(o));
        if (band.stretched) laid.height = StretchBand(laid.objects, laid.height);
        return laid;
    }

    void Append(const Band &band, LaidOutBand laid)
    {
        const QPointF origin(area.left() + band.rect.left(), y);
        for (PlacedObject &o : laid.objects) {
            o.object.rect.translate(origin);
            result.pages.last().objects.append(o);
        }
        y += laid.height;
    }

    PlacedObject Placed(const ReportObject &o)
    {
        PlacedObject p{o, false};
        if (o.kind == ObjectKind::Unknown) {
            Notice(QStringLiteral("对象“%1”的类型 %2 不支持，只印出边框。").arg(o.name, o.tag));
            p.object.text.clear();
            p.object.frame.sides = FrameLeft | FrameRight | FrameTop | FrameBottom;
            return p;
        }
        if (o.kind == ObjectKind::CheckBox) {
            p.checked = IsTrue(CheckValue(o));
            return p;
        }
        if (o.kind != ObjectKind::Memo) return p;
        if (!o.dataField.isEmpty()) {
            p.object.text = FieldValue(o.dataSet, o.dataField).value_or(QString());
            return p;
        }
        const Substitution s = SubstituteExpressions(o.text, [this](const QString &e) { return Evaluate(e); });
        for (const QString &e : s.unevaluable) Notice(QStringLiteral("对象“%1”的表达式 [%2] 无法计算，照原样印出。").arg(o.name, e));
        p.object.text = s.text;
        return p;
    }

    QString CheckValue(const ReportObject &o)
    {
        if (!o.dataField.isEmpty()) return FieldValue(o.dataSet, o.dataField).value_or(QString());
        if (o.expression.isEmpty()) return {};
        QString e = o.expression.trimmed();
        if (e.startsWith(u'[') && e.endsWith(u']')) e = e.mid(1, e.size() - 2);
        if (const auto value = Evaluate(e)) return *value;
        Notice(QStringLiteral("对象“%1”的表达式 %2 无法计算。").arg(o.name, o.expression));
        return {};
    }

    static bool IsTrue(const QString &value)
    {
        const QString v = value.trimmed();
        if (v.isEmpty()) return false;
        if (v.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0 || v == QLatin1StringView("Y") || v == QStringLiteral("√"))
            return true;
        bool numeric = false;
        const double d = QString(v).replace(u',', u'.').toDouble(&numeric);
        return numeric && d != 0;
    }

    std::optional<QString> Evaluate(const QString &expression) const
    {
        const QString e = expression.trimmed();
        if (e == QLatin1StringView("Page#")) return QString::number(result.pages.size());
        if (e == QLatin1StringView("TotalPages#")) return kTotalPagesMark;
        if (e == QLatin1StringView("Line#")) return QString::number(line);
        if (e == QLatin1StringView("Date")) return printed.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (e == QLatin1StringView("Time")) return printed.time().toString(QStringLiteral("HH:mm:ss"));
        if (const auto ref = ParseFieldReference(e)) return FieldValue(ref->dataSet, ref->field);
        return std::nullopt;
    }

    std::optional<QString> FieldValue(const QString &dataSet, const QString &field) const
    {
        const DataSource *data = sets.value(dataSet);
        if (!data) return std::nullopt;
        const int column = data->FieldIndex(field);
        if (column < 0 && !data->FieldNames().isEmpty()) return std::nullopt; // no such field
        const int row = currentRow.value(dataSet);
        if (column < 0 || row >= data->RowCount()) return QString(); // a set never opened, or no row
        return PrintedText(data->Value(row, column));
    }

    void Notice(const QString &text)
    {
        if (!result.notices.contains(text)) result.notices << text;
    }

    QHash<QString, const DataSource *> sets;
    QHash<QString, int> currentRow;
    QDateTime printed;
    const ReportPage *design = nullptr;
    const Band *repeatedHeader = nullptr; // of the rows being printed
    QRectF area;
    double y = 0, bottom = 0, pageStart = 0;
    int line = 0;
};

}

QString PrintedText(const QVariant &value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (std::abs(d) < 1e15 && d == std::trunc(d)) return QString::number(qint64(d));
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

PreparedReport Prepare(const ReportTemplate &report, const DataSets &dataSets, const QDateTime &printed)
{
    Layout layout(dataSets, printed);
    layout.Run(report);
    return layout.result;
}

}
