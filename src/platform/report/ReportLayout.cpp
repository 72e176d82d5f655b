#include "platform/report/ReportLayout.h"

#include "platform/report/BandSplit.h"
#include "platform/report/BandStretch.h"
#include "platform/report/BandTree.h"
#include "platform/report/PrintScope.h"
#include "platform/report/ReportExpressions.h"
#include "platform/report/ReportValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace Report {

namespace {

// What a band may overrun the room by and still fit: the rounding of figures written in millimetres.
constexpr double kFitTolerance = 0.01;

class Layout {
public:
    // totalPages: the page count of a first pass, for a template that asks for it.
    Layout(const ReportTemplate &report, const DataSets &dataSets, const QDateTime &printed, int totalPages = 0)
        : report(report), scope(dataSets, report.variables, printed)
    {
        scope.totalPages = totalPages;
    }

    void Run()
    {
        if (report.ScriptHasStatements()) Notice(QStringLiteral("模板中的脚本没有执行。"));
        for (const ReportPage &page : report.pages) LayOutDesign(page);
    }

    bool AskedTotalPages() const { return scope.totalPagesAsked; }

    PreparedReport result;

private:
    void LayOutDesign(const ReportPage &page)
    {
        design = &page;
        area = page.PrintableUnits();
        for (const QString &band : page.unsupported) Notice(QStringLiteral("区 %1 的类型不支持，没有印出。").arg(band));
        const DataTree tree = DataTreeOf(page);
        for (const Band *band : tree.orphans) Notice(QStringLiteral("区“%1”不属于任何数据区，没有印出。").arg(band->name));
        firstMaster = tree.masters.isEmpty() ? QString() : tree.masters.first().band->name;
        StartPage(true);
        for (const DataNode &master : tree.masters) PrintRows(master);
        if (const Band *summary = Find(BandKind::ReportSummary)) Place(*summary, firstMaster);
        FinishPage();
    }

    const Band *Find(BandKind kind) const
    {
        for (const Band &b : design->bands)
            if (b.kind == kind) return &b;
        return nullptr;
    }

    // The rows a data band prints for the current rows of its masters: its data set's, or RowCount, through its filter.
    QList<int> RowsOf(const Band &band)
    {
        const DataSource *data = scope.Data(band.dataSet);
        const int count = band.dataSet.isEmpty() ? band.rowCount : data ? data->RowCount() : 0;
        QList<int> rows;
        for (int row = 0; row < count; ++row) rows << row;
        if (band.filter.trimmed().isEmpty()) return rows;
        QList<int> kept;
        for (const int row : rows) {
            scope.SetRow(band.dataSet, row);
            QString why;
            const auto value = scope.Evaluate(band.filter, &why);
            const auto keep = value ? BooleanOf(*value) : std::nullopt;
            if (!keep) {
                if (why.isEmpty()) why = QStringLiteral("不是真假值");
                Notice(QStringLiteral("区“%1”的筛选条件 %2 无法计算（%3），没有筛选。").arg(band.name, band.filter, why));
                return rows;
            }
            if (*keep) kept << row;
        }
        return kept;
    }

    // True when one of the node's detail bands has a row for the current row.
    bool HasDetailRows(const DataNode &node)
    {
        for (const DataNode &d : node.details)
            if (!RowsOf(*d.band).isEmpty()) return true;
        return false;
    }

    QVariant ConditionValue(const Band &groupHeader)
    {
        QString why;
        if (const auto v = scope.Evaluate(groupHeader.condition, &why)) return *v;
        Notice(QStringLiteral("区“%1”的分组条件 %2 无法计算（%3），不分组。").arg(groupHeader.name, groupHeader.condition, why));
        return {};
    }

    // The rows of a data band under its header, in its groups, each with its detail bands, then its footer.
    void PrintRows(const DataNode &node)
    {
        const Band &band = *node.band;
        const QList<int> rows = RowsOf(band);
        if (rows.isEmpty()) return;
        scope.StartRun(band);
        scope.SetRow(band.dataSet, rows.first());
        if (node.header) {
            Place(*node.header, band.name);
            if (node.header->reprintOnNewPage) repeated << node.header;
        }
        PrintGroups(node, rows, 0);
        if (node.header) repeated.removeAll(node.header);
        if (node.footer) Place(*node.footer, band.name);
    }

    // The rows in the groups from `level` inwards: a group for each run of rows whose condition keeps its value.
    void PrintGroups(const DataNode &node, const QList<int> &rows, qsizetype level)
    {
        const Band &band = *node.band;
        if (level == node.groupHeaders.size()) {
            for (const int row : rows) {
                scope.SetRow(band.dataSet, row);
                if (!node.details.isEmpty() && !band.printIfDetailEmpty && !HasDetailRows(node)) continue;
                band.keepTogether ? KeepTogether([&] { PrintRow(node); }) : PrintRow(node);
            }
            return;
        }
        const Band &header = *node.groupHeaders.at(level);
        for (const QList<int> &run : RunsOf(band.dataSet, header, rows))
            header.keepTogether ? KeepTogether([&] { PrintGroup(node, run, level); }) : PrintGroup(node, run, level);
    }

    // A group's header, its rows and inner groups, and its footer with the group's last row current.
    void PrintGroup(const DataNode &node, const QList<int> &run, qsizetype level)
    {
        const Band &header = *node.groupHeaders.at(level);
        scope.SetRow(node.band->dataSet, run.first());
        scope.StartRun(*node.band);
        if (HasAggregates(header)) {
            // The header's totals are the group's: its rows are laid out once to count them, then again below it.
            const Checkpoint before = Save();
            PrintGroups(node, run, level + 1);
            scope.CountAhead(header, before.scope);
            Restore(before);
        }
        Place(header, node.band->name);
        scope.Forget(header);
        if (header.reprintOnNewPage) repeated << &header;
        PrintGroups(node, run, level + 1);
        repeated.removeAll(&header);
        scope.SetRow(node.band->dataSet, run.last());
        if (const Band *footer = node.groupFooters.at(level)) Place(*footer, node.band->name);
    }

    static bool HasAggregates(const Band &band)
    {
        static const QRegularExpression aggregate(QStringLiteral("\\b(SUM|COUNT|MIN|MAX|AVG)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
        for (const ReportObject &o : band.objects)
            if (o.text.contains(aggregate)) return true;
        return false;
    }

    QList<QList<int>> RunsOf(const QString &dataSet, const Band &groupHeader, const QList<int> &rows)
    {
        QList<QList<int>> runs;
        QVariant last;
        for (const int row : rows) {
            scope.SetRow(dataSet, row);
            const QVariant value = ConditionValue(groupHeader);
            if (runs.isEmpty() || value != last) runs.append(QList<int>());
            runs.last() << row;
            last = value;
        }
        return runs;
    }

    void PrintRow(const DataNode &node)
    {
        scope.NextRow(*node.band, node.band->visible);
        PlaceColumn(*node.band);
        for (const DataNode &detail : node.details) PrintRows(detail);
    }

    // Prints a block; when it ran onto a new page, prints it from the top of one instead, if it fits on one.
    template <typename Print>
    void KeepTogether(Print print)
    {
        const Checkpoint before = Save();
        print();
        if (result.pages.size() == before.pages || before.y <= before.pageStart) return;
        Restore(before);
        NewPage();
        const qsizetype fresh = result.pages.size();
        print();
        if (result.pages.size() == fresh) return;
        Restore(before);
        print();
    }

    struct Checkpoint {
        qsizetype pages, objects;
        double y, bottom, pageStart;
        QList<const Band *> repeated;
        int column;
        double columnTop;
        PrintScope::State scope;
    };

    Checkpoint Save() const
    {
        return {result.pages.size(), result.pages.last().objects.size(), y, bottom, pageStart, repeated, column, columnTop, scope.Save()};
    }

    void Restore(const Checkpoint &c)
    {
        result.pages.resize(c.pages);
        result.pages.last().objects.resize(c.objects);
        y = c.y;
        bottom = c.bottom;
        pageStart = c.pageStart;
        repeated = c.repeated;
        column = c.column;
        columnTop = c.columnTop;
        scope.page = int(c.pages);
        scope.Restore(c.scope);
    }

    void StartPage(bool designStart)
    {
        OpenPage();
        startingPage = true;
        if (designStart)
            if (const Band *title = Find(BandKind::ReportTitle)) Put(*title, firstMaster);
        const bool firstPage = result.pages.size() == 1;
        if (const Band *header = Find(BandKind::PageHeader); header && (header->printOnFirstPage || !firstPage) && Repeats(*header))
            Put(*header, firstMaster);
        if (const Band *columns = Find(BandKind::ColumnHeader); columns && Repeats(*columns)) Put(*columns, firstMaster);
        startingPage = false;
        pageStart = y;
    }

    // A page with nothing on it but an overlay below the bands.
    void OpenPage()
    {
        PreparedPage page;
        page.size = design->PaperUnits();
        result.pages.append(page);
        scope.page = int(result.pages.size());
        if (const Band *overlay = Find(BandKind::Overlay); overlay && !overlay->printOnTop) PutOverlay(*overlay);
        y = area.top();
        bottom = area.bottom();
        for (const BandKind kind : {BandKind::PageFooter, BandKind::ColumnFooter})
            if (const Band *footer = Find(kind)) bottom -= footer->rect.height();
        pageStart = y;
    }

    // The column footer below the page's last band, the page footer at its bottom, an overlay on top.
    void FinishPage()
    {
        EndColumns();
        if (const Band *columns = Find(BandKind::ColumnFooter)) Put(*columns, firstMaster);
        if (const Band *footer = Find(BandKind::PageFooter); footer && (footer->printOnFirstPage || result.pages.size() > 1)) {
            y = area.bottom() - footer->rect.height();
            Put(*footer, firstMaster);
        }
        if (const Band *overlay = Find(BandKind::Overlay); overlay && overlay->printOnTop) PutOverlay(*overlay);
    }

    // On each page from the top of its printable area, whatever else it holds.
    void PutOverlay(const Band &overlay)
    {
        const double at = std::exchange(y, area.top());
        Put(overlay, firstMaster);
        y = at;
    }

    void NewPage()
    {
        FinishPage();
        StartPage(false);
        for (const Band *header : repeated)
            if (Repeats(*header)) Put(*header, QString());
    }

    // A band printed at the top of each page, unless it is taller than a page or goes on there from the page before.
    bool Repeats(const Band &band) const
    {
        return !tallerThanAPage.contains(&band) && !continuing.contains(&band);
    }

    // The page a band taller than the room goes on to: a page of its own while the bands of the
    // page's top are placed (the rest of them follow it), else a new page with its headers.
    void ContinuationPage()
    {
        if (!startingPage) return NewPage();
        FinishPage();
        OpenPage();
    }

    // A data band's row goes onto the new page, and counts there, not in the footers of the page it leaves.
    void NewPageFor(const Band &band)
    {
        DataLevel(band.kind) ? scope.WithoutLastRow([this] { NewPage(); }) : NewPage();
    }

    // A band of the data, with a new page first when it does not fit or asks for one.
    void Place(const Band &band, const QString &dataBand)
    {
        EndColumns();
        LaidOutBand laid = LayOut(band, dataBand);
        if (WantsNewPage(band, laid.height)) {
            NewPageFor(band);
            laid = LayOut(band, dataBand); // its page number changed
        }
        Append(band, laid);
        if (band.child.isEmpty()) return;
        for (const Band &child : design->bands)
            if (child.kind == BandKind::Child && child.name == band.child && &child != &band) {
                Place(child, dataBand);
                break;
            }
    }

    // A band `height` tall that does not fit below what the page holds, or asks for a page of its own.
    bool WantsNewPage(const Band &band, double height) const
    {
        return y > pageStart && (band.startNewPage || y + height > bottom + kFitTolerance);
    }

    // A data band's row: in the next column of the line, or on a new line, as the band has columns.
    void PlaceColumn(const Band &band)
    {
        if (band.columns <= 1 || !band.visible) return Place(band, band.name);
        if (column == 0 || columnBand != &band) {
            EndColumns();
            if (WantsNewPage(band, band.rect.height())) NewPageFor(band);
            columnBand = &band;
            columnTop = y;
        }
        const double width = band.columnWidth > 0 ? band.columnWidth : band.rect.width() / band.columns;
        y = columnTop;
        Put(band, band.name, column * (width + band.columnGap));
        if (++column == band.columns) EndColumns();
    }

    // After the last column used, the next band goes below the line.
    void EndColumns()
    {
        if (column == 0) return;
        y = columnTop + columnBand->rect.height();
        column = 0;
    }

    void Put(const Band &band, const QString &dataBand, double columnOffset = 0)
    {
        Append(band, LayOut(band, dataBand), columnOffset);
    }

    // A band's objects as they print, relative to the band, grown to their texts when it stretches.
    struct LaidOutBand {
        QList<PlacedObject> objects;
        double height;
    };

    LaidOutBand LayOut(const Band &band, const QString &dataBand)
    {
        scope.Printing(band, dataBand);
        if (!band.visible) return {{}, 0};
        LaidOutBand laid{{}, band.rect.height()};
        for (const ReportObject &o : band.objects)
            if (o.visible) laid.objects.append(Placed(o));
        if (band.stretched) laid.height = StretchBand(laid.objects, laid.height);
        return laid;
    }

    // A band taller than the room left on a page it starts is printed whole, in parts over the pages that follow.
    void Append(const Band &band, LaidOutBand laid, double columnOffset = 0)
    {
        if (Splits(band) && laid.height > bottom - area.top() + kFitTolerance) tallerThanAPage.insert(&band);
        continuing.append(&band);
        while (Splits(band) && y + laid.height > bottom + kFitTolerance && bottom - y > kFitTolerance) {
            BandParts parts = SplitBand(laid.objects, laid.height, bottom - y, bottom - area.top());
            // Something that cannot be cut and is taller than a page prints from a page's top, clipped by its end.
            if (parts.rest > laid.height - kFitTolerance) break;
            AppendObjects(band, parts.above, columnOffset);
            if (parts.below.isEmpty()) {
                laid = {{}, bottom - y}; // nothing goes on, the page is full
                break;
            }
            laid = {parts.below, parts.rest};
            ContinuationPage();
        }
        continuing.removeLast();
        AppendObjects(band, laid.objects, columnOffset);
        y += laid.height;
        scope.Printed(band);
    }

    // Bands at a fixed place of the page or in columns are not split.
    static bool Splits(const Band &band)
    {
        return band.columns <= 1 && band.kind != BandKind::PageFooter && band.kind != BandKind::ColumnFooter && band.kind != BandKind::Overlay;
    }

    void AppendObjects(const Band &band, QList<PlacedObject> objects, double columnOffset)
    {
        const QPointF origin(area.left() + band.rect.left() + columnOffset, y);
        for (PlacedObject &o : objects) {
            o.object.rect.translate(origin);
            result.pages.last().objects.append(o);
        }
    }

    PlacedObject Placed(const ReportObject &o)
    {
        PlacedObject p{o, false};
        switch (o.kind) {
        case ObjectKind::Unknown:
            Notice(QStringLiteral("对象“%1”的类型 %2 不支持，只印出边框。").arg(o.name, o.tag));
            p.object.text.clear();
            p.object.frame.sides = FrameLeft | FrameRight | FrameTop | FrameBottom;
            break;
        case ObjectKind::CheckBox: p.checked = BooleanOf(BoundValue(o)).value_or(false); break;
        case ObjectKind::Memo: p.object.text = MemoText(o); break;
        case ObjectKind::Barcode:
            p.object.text = o.dataField.isEmpty() && o.expression.isEmpty() ? MemoText(o) : ValueText(BoundValue(o));
            if (!p.object.text.isEmpty() && !CanEncode(o.barcode, p.object.text))
                Notice(QStringLiteral("对象“%1”的条码 %2 印不出“%3”。").arg(o.name, o.barcode.type, p.object.text));
            break;
        case ObjectKind::Picture:
            if (!o.dataField.isEmpty()) p.object.picture = BoundValue(o).toByteArray();
            break;
        case ObjectKind::Line: case ObjectKind::Shape: break;
        }
        return p;
    }

    QString MemoText(const ReportObject &o)
    {
        if (!o.dataField.isEmpty()) return Printed(o, FieldValue(o.dataSet, o.dataField).value_or(QVariant()));
        if (!o.allowExpressions) return QString(o.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const Substitution s = SubstituteExpressions(o.text, [&](const QString &e) -> std::optional<QString> {
            const auto value = scope.Evaluate(e);
            if (!value) return std::nullopt;
            return Printed(o, *value);
        }, o.delimiters);
        for (const QString &e : s.unevaluable) Notice(QStringLiteral("对象“%1”的表达式 [%2] 无法计算，照原样印出。").arg(o.name, e));
        return s.text;
    }

    // A value through the memo's display format; one that does not convert prints as stored.
    static QString Printed(const ReportObject &o, const QVariant &value)
    {
        if (o.hideZeros && NumberOf(value) == 0.0 && value.typeId() != QMetaType::QString) return {};
        return o.format.Apply(value).value_or(ValueText(value));
    }

    // The value of a check box, bar code or picture: its field, or its expression.
    QVariant BoundValue(const ReportObject &o)
    {
        if (!o.dataField.isEmpty()) return FieldValue(o.dataSet, o.dataField).value_or(QVariant());
        if (o.expression.trimmed().isEmpty()) return {};
        if (const auto value = scope.Evaluate(o.BareExpression())) return *value;
        Notice(QStringLiteral("对象“%1”的表达式 %2 无法计算。").arg(o.name, o.expression));
        return {};
    }

    std::optional<QVariant> FieldValue(const QString &dataSet, const QString &field)
    {
        return scope.FieldValue(dataSet, field);
    }

    void Notice(const QString &text)
    {
        // An object is placed once per row, so without this check the same notice would be
        // repeated for each of them.
        if (!result.notices.contains(text)) result.notices << text;
    }

    const ReportTemplate &report;
    PrintScope scope;
    const ReportPage *design = nullptr;
    QString firstMaster;
    QList<const Band *> repeated; // headers printed again on each page their rows run onto
    QSet<const Band *> tallerThanAPage;
    QList<const Band *> continuing; // bands being placed, which may go on over pages
    bool startingPage = false;
    QRectF area;
    double y = 0, bottom = 0, pageStart = 0;
    const Band *columnBand = nullptr;
    int column = 0;
    double columnTop = 0;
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
    Layout layout(report, dataSets, printed);
    layout.Run();
    if (!layout.AskedTotalPages()) return layout.result;
    Layout counted(report, dataSets, printed, int(layout.result.pages.size()));
    counted.Run();
    return counted.result;
}

}
