/*
 * Reads a report template from a file or from bytes, first into an element tree and then into
 * typed pages, bands and objects. readTree checks the bounds and the XML and builds the tree, and
 * TemplateOf makes the ReportTemplate from it, which keeps the tree as well. ParseTemplate adds
 * the checks on registered data sets and row counts. Refusals are thrown as ReportError with the
 * file's name in the message.
 */
#include "platform/report/TemplateReader.h"

#include "platform/report/FontFaces.h"
#include "platform/report/TemplateBounds.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

namespace Report {

namespace {

// Does not return, so code after a call may rely on the tested condition, as readTree does when it
// reads root after the empty test.
[[noreturn]] void fail(const QString &fileName, qint64 line, const QString &what)
{
    throw ReportError(QStringLiteral("报表模板“%1”第 %2 行：%3").arg(fileName).arg(line).arg(what));
}

// Expects the reader on a start tag and leaves it on the matching end tag. It calls itself for
// children, so its stack use grows with the nesting, which ExceededBound has limited to kMaxDepth
// beforehand.
Element readElement(QXmlStreamReader &xml)
{
    Element e;
    e.tag = xml.name().toString();
    e.line = int(xml.lineNumber());
    for (const QXmlStreamAttribute &a : xml.attributes()) e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
    // A reader error also makes atEnd true, so the loops unwind with a partial tree, and readTree
    // then finds the error.
    while (!xml.atEnd()) {
        xml.readNext();
        // The nested call consumes the child's own end tag, so the next end tag this loop meets
        // belongs to e.
        if (xml.isStartElement()) e.children.append(readElement(xml));
        else if (xml.isCharacters() && !xml.isWhitespace()) e.text += xml.text();
        else if (xml.isEndElement()) break;
    }
    return e;
}

Element readTree(const QByteArray &bytes, const QString &fileName)
{
    // Must come before parsing: the reader and the recursion in readElement rely on the size and
    // depth being bounded.
    if (const auto exceeded = ExceededBound(bytes)) fail(fileName, exceeded->line, exceeded->what);
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false); // a namespace declaration stays an attribute, written back as read
    // The same figure that ExceededBound counts for each use of an entity; its total holds only
    // while the two agree.
    xml.setEntityExpansionLimit(kMaxEntityExpansion);
    std::optional<Element> root;
    if (xml.readNextStartElement()) root = readElement(xml);
    while (!xml.atEnd()) xml.readNext(); // anything after the root must be well-formed too
    // Tested before the root is looked at, since after an error the root may be missing or cut
    // short.
    if (xml.hasError()) fail(fileName, xml.lineNumber(), QStringLiteral("不是格式正确的 XML（%1）").arg(xml.errorString()));
    if (!root) fail(fileName, xml.lineNumber(), QStringLiteral("文件是空的"));
    if (root->tag != QLatin1StringView("TfrxReport"))
        fail(fileName, root->line, QStringLiteral("根元素是 %1，不是 TfrxReport").arg(root->tag));
    AttachSource(*root, bytes);
    return *root;
}

}

QRectF RectOf(const Element &e)
{
    return QRectF(ParseNumber(e.Attribute(u"Left")), ParseNumber(e.Attribute(u"Top")), ParseNumber(e.Attribute(u"Width")),
                  ParseNumber(e.Attribute(u"Height")));
}

// Tags are matched exactly. None tells pageOf to list the element as unsupported, and the template
// check to report it.
std::optional<BandKind> BandKindOf(const QString &tag)
{
    static const QList<std::pair<const char *, BandKind>> kinds = {
        {"TfrxReportTitle", BandKind::ReportTitle},     {"TfrxPageHeader", BandKind::PageHeader},
        {"TfrxColumnHeader", BandKind::ColumnHeader},   {"TfrxMasterData", BandKind::MasterData},
        {"TfrxHeader", BandKind::Header},               {"TfrxFooter", BandKind::Footer},
        {"TfrxReportSummary", BandKind::ReportSummary}, {"TfrxPageFooter", BandKind::PageFooter},
        {"TfrxChild", BandKind::Child},
        {"TfrxGroupHeader", BandKind::GroupHeader},     {"TfrxGroupFooter", BandKind::GroupFooter},
        {"TfrxDetailData", BandKind::DetailData},       {"TfrxSubdetailData", BandKind::SubdetailData},
        {"TfrxColumnFooter", BandKind::ColumnFooter},   {"TfrxOverlay", BandKind::Overlay},
    };
    for (const auto &[name, kind] : kinds)
        if (tag == QLatin1StringView(name)) return kind;
    return std::nullopt;
}

namespace {

ObjectKind objectKind(const QString &tag)
{
    if (tag == QLatin1StringView("TfrxMemoView")) return ObjectKind::Memo;
    if (tag == QLatin1StringView("TfrxLineView")) return ObjectKind::Line;
    if (tag == QLatin1StringView("TfrxShapeView")) return ObjectKind::Shape;
    if (tag == QLatin1StringView("TfrxCheckBoxView")) return ObjectKind::CheckBox;
    if (tag == QLatin1StringView("TfrxPictureView")) return ObjectKind::Picture;
    // Both barcode tags give one kind; ObjectOf uses the tag again to choose the default
    // symbology.
    if (tag == QLatin1StringView("TfrxBarcodeView") || tag == QLatin1StringView("TfrxBarcode2DView")) return ObjectKind::Barcode;
    return ObjectKind::Unknown;
}

double number(const Element &e, QStringView name, double fallback = 0)
{
    return ParseNumber(e.Attribute(name), fallback);
}

// The fallback serves only a missing or empty value. Anything else that is not "True" in some case
// is false, so "1" reads as false even where the fallback is true.
bool boolean(const Element &e, QStringView name, bool fallback)
{
    const QString v = e.Attribute(name);
    return v.isEmpty() ? fallback : v.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0;
}

QFont fontOf(const Element &e)
{
    QFont font;
    font.setFamilies(FacesFor(e.Attribute(u"Font.Name", QStringLiteral("宋体"))));
    // The sign is dropped: -13 gives 13 pixels.
    const double height = std::abs(number(e, u"Font.Height", -13));
    // Rounds to the nearest pixel, 12.6 to 13, and keeps at least 1 because QFont does not accept
    // a pixel size of 0.
    font.setPixelSize(std::max(1, int(height + 0.5)));
    const int style = ParseFontStyle(e.Attribute(u"Font.Style", QStringLiteral("0")));
    // The style is a set of bits: 5 is 1 + 4, bold and underlined.
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return font;
}

// Exactly one horizontal and one vertical flag are set; a missing or unknown value falls back to
// left and top.
Qt::Alignment alignmentOf(const Element &e)
{
    Qt::Alignment a;
    const QString h = e.Attribute(u"HAlign");
    a |= h == QLatin1StringView("haCenter") ? Qt::AlignHCenter
       : h == QLatin1StringView("haRight")  ? Qt::AlignRight
       : h == QLatin1StringView("haBlock")  ? Qt::AlignJustify
                                            : Qt::AlignLeft;
    const QString v = e.Attribute(u"VAlign");
    a |= v == QLatin1StringView("vaCenter") ? Qt::AlignVCenter : v == QLatin1StringView("vaBottom") ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

Qt::PenStyle penStyleOf(const QString &style)
{
    if (style == QLatin1StringView("fsDash")) return Qt::DashLine;
    if (style == QLatin1StringView("fsDot")) return Qt::DotLine;
    if (style == QLatin1StringView("fsDashDot")) return Qt::DashDotLine;
    if (style == QLatin1StringView("fsDashDotDot")) return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

// No colour, or clNone (0x1FFFFFFF): no fill.
QColor fillOf(const Element &e)
{
    const QString value = e.Attribute(FillAttributeOf(e));
    // The text is compared as a decimal number, so clNone is caught when written as 536870911. The
    // invalid colour returned means no fill.
    if (value.isEmpty() || value.trimmed().toLongLong() == 0x1FFFFFFF) return {};
    return ParseColor(value, QColor());
}

}

// The first name present wins, even when its value is empty. With none present "Text" is returned,
// so the caller still has a name to use.
QString TextAttributeOf(const Element &memo)
{
    for (QStringView name : {u"Text", u"Memo.UTF8W", u"Memo.UTF8", u"Memo.Text"})
        if (memo.Has(name)) return name.toString();
    return QStringLiteral("Text");
}

QString FillAttributeOf(const Element &object)
{
    return object.Has(u"Fill.BackColor") ? QStringLiteral("Fill.BackColor") : QStringLiteral("Color");
}

// Reads the same attributes whatever the kind, so an Unknown object still carries its name, line
// and rectangle for messages. The fallbacks given here decide how an object looks when the
// template leaves an attribute out, so changing one changes such templates.
ReportObject ObjectOf(const Element &e)
{
    ReportObject o;
    o.kind = objectKind(e.tag);
    o.tag = e.tag;
    o.name = e.Attribute(u"Name");
    o.line = e.line;
    o.rect = RectOf(e);
    o.text = e.Attribute(TextAttributeOf(e));
    o.dataSet = e.Attribute(u"DataSetName", e.Attribute(u"DataSet"));
    o.dataField = e.Attribute(u"DataField");
    o.expression = e.Attribute(u"Expression");
    o.font = fontOf(e);
    o.fontColor = ParseColor(e.Attribute(u"Font.Color", QStringLiteral("0")));
    o.alignment = alignmentOf(e);
    o.wordWrap = boolean(e, u"WordWrap", true);
    const QString stretch = e.Attribute(u"StretchMode");
    // Any other value, or none, leaves the height as designed.
    o.stretch = stretch == QLatin1StringView("smActualHeight") ? StretchMode::ActualHeight
              : stretch == QLatin1StringView("smMaxHeight")    ? StretchMode::MaxHeight
                                                               : StretchMode::DontStretch;
    o.gapX = number(e, u"GapX", 2);
    o.gapY = number(e, u"GapY", 2);
    o.lineSpacing = number(e, u"LineSpacing", 2);
    o.rotation = int(number(e, u"Rotation"));
    o.frame.sides = ParseFrameSides(e.Attribute(u"Frame.Typ", QStringLiteral("0")));
    o.frame.width = number(e, u"Frame.Width", 1);
    o.frame.color = ParseColor(e.Attribute(u"Frame.Color", QStringLiteral("0")));
    o.frame.style = penStyleOf(e.Attribute(u"Frame.Style"));
    o.fill = fillOf(e);
    o.shape = e.Attribute(u"Shape", QStringLiteral("skRectangle"));
    o.checkStyle = e.Attribute(u"CheckStyle", QStringLiteral("csCross"));
    o.diagonal = boolean(e, u"Diagonal", false);
    // The picture is stored as hex text, two digits to a byte; fromHex skips characters that are
    // not hex digits.
    o.picture = QByteArray::fromHex(e.Attribute(u"Picture.PropData").toLatin1());
    o.visible = boolean(e, u"Visible", true);
    o.format = DisplayFormatOf(e);
    o.hideZeros = boolean(e, u"HideZeros", false);
    o.allowExpressions = boolean(e, u"AllowExpressions", true);
    o.delimiters = DelimitersOf(e.Attribute(u"ExpressionDelimiters"));
    o.stretched = boolean(e, u"Stretched", true);
    o.keepAspectRatio = boolean(e, u"KeepAspectRatio", true);
    o.center = boolean(e, u"Center", false);
    o.barcode.type = e.Attribute(u"BarType", e.tag == QLatin1StringView("TfrxBarcode2DView") ? QStringLiteral("bcCodeQR") : QStringLiteral("bcCode128"));
    o.barcode.checksum = boolean(e, u"CalcCheckSum", true);
    o.barcode.showText = boolean(e, u"ShowText", true);
    return o;
}

namespace {

Band bandOf(const Element &e, BandKind kind)
{
    Band b;
    b.kind = kind;
    b.tag = e.tag;
    b.name = e.Attribute(u"Name");
    b.line = e.line;
    b.rect = RectOf(e);
    b.dataSet = e.Attribute(u"DataSetName", e.Attribute(u"DataSet"));
    // Clamped before the cast: a double past int's range does not convert.
    b.rowCount = int(std::clamp(number(e, u"RowCount"), 0.0, double(kMaxBandRows) + 1));
    b.child = e.Attribute(u"Child");
    b.startNewPage = boolean(e, u"StartNewPage", false);
    b.printOnFirstPage = boolean(e, u"PrintOnFirstPage", true);
    b.reprintOnNewPage = boolean(e, u"ReprintOnNewPage", false);
    b.stretched = boolean(e, u"Stretched", false);
    b.visible = boolean(e, u"Visible", true);
    b.condition = e.Attribute(u"Condition");
    b.filter = e.Attribute(u"Filter");
    // At least one column, so a value of 0 or below still leaves a column to print in.
    b.columns = std::max(1, int(number(e, u"Columns", 1)));
    b.columnWidth = number(e, u"ColumnWidth");
    b.columnGap = number(e, u"ColumnGap");
    b.printIfDetailEmpty = boolean(e, u"PrintIfDetailEmpty", false);
    b.keepTogether = boolean(e, u"KeepTogether", false);
    b.printOnTop = boolean(e, u"PrintOnTop", false);
    // Every child becomes an object; those of a kind not drawn are kept as Unknown, not dropped.
    for (const Element &child : e.children) b.objects.append(ObjectOf(child));
    return b;
}

ReportPage pageOf(const Element &e)
{
    ReportPage p;
    p.name = e.Attribute(u"Name");
    // The fallback is A4 upright, in millimetres.
    p.paperMm = QSizeF(number(e, u"PaperWidth", 210), number(e, u"PaperHeight", 297));
    // Sides are swapped only while the width is the smaller: 210 x 297 becomes 297 x 210, and a
    // page already stored as 297 x 210 stays as it is.
    if (e.Attribute(u"Orientation") == QLatin1StringView("poLandscape") && p.paperMm.width() < p.paperMm.height())
        p.paperMm.transpose();
    p.marginsMm = QMarginsF(number(e, u"LeftMargin", 10), number(e, u"TopMargin", 10), number(e, u"RightMargin", 10),
                            number(e, u"BottomMargin", 10));
    // Bands of other kinds stay in the tree only; the layout says they were not printed.
    for (const Element &child : e.children) {
        if (const auto kind = BandKindOf(child.tag)) p.bands.append(bandOf(child, *kind));
        else p.unsupported << child.tag + u' ' + child.Attribute(u"Name");
    }
    return p;
}

// Every data set the template names, with the line that names it.
void collectDataSets(const Element &e, QList<std::pair<QString, int>> &names)
{
    // DataSetName goes before DataSet, the same order as in ObjectOf and bandOf; the three must
    // agree, or a data set could be used without being checked.
    const QString name = e.Attribute(u"DataSetName", e.Attribute(u"DataSet"));
    if (!name.isEmpty()) names.append({name, e.line});
    // A parent is listed before its children and repeated names are kept, so the first entry for a
    // name is its first use.
    for (const Element &child : e.children) collectDataSets(child, names);
}

// Dialog and data pages hold components of their own; only the list and the report pages bind data sets.
QList<std::pair<QString, int>> namedDataSets(const Element &root)
{
    QList<std::pair<QString, int>> named;
    for (const Element &child : root.children)
        if (child.tag == QLatin1StringView("Datasets") || child.tag == QLatin1StringView("TfrxReportPage"))
            collectDataSets(child, named);
    return named;
}

// Items whose name starts with a blank are the headings the designer sorts variables under.
QList<std::pair<QString, QString>> variablesOf(const Element &list)
{
    QList<std::pair<QString, QString>> variables;
    for (const Element &item : list.children) {
        const QString name = item.Attribute(u"Name");
        if (!name.isEmpty() && !name.startsWith(u' ')) variables.append({name, item.Attribute(u"Value")});
    }
    return variables;
}

}

// Builds the typed template without refusing anything; what must stop a printout is tested in
// ParseTemplate.
ReportTemplate TemplateOf(const Element &root, const QString &fileName)
{
    ReportTemplate t;
    t.fileName = fileName;
    t.root = root;
    t.script = root.Attribute(u"ScriptText.Text");
    // Repeated names are dropped here and the order of first use is kept.
    for (const auto &[name, line] : namedDataSets(root))
        if (!t.dataSets.contains(name)) t.dataSets << name;
    for (const Element &child : root.children) {
        if (child.tag == QLatin1StringView("TfrxReportPage")) t.pages.append(pageOf(child));
        // A later Variables element replaces the list of an earlier one, while pages add up.
        if (child.tag == QLatin1StringView("Variables")) t.variables = variablesOf(child);
    }
    return t;
}

ReportTemplate ParseTemplate(const QByteArray &xml, const QString &fileName, const QStringList &registeredDataSets)
{
    ReportTemplate t = TemplateOf(readTree(xml, fileName), fileName);
    // Walks the tree again instead of using t.dataSets, because that list no longer has the lines
    // the message needs.
    for (const auto &[name, line] : namedDataSets(t.root))
        if (!registeredDataSets.contains(name)) fail(fileName, line, QStringLiteral("数据集“%1”没有注册").arg(name));
    // bandOf has cut the count to at most 10001, so that value stands for anything above the
    // limit: 50000 arrives as 10001 and is refused, while 10000 passes.
    for (const ReportPage &page : t.pages)
        for (const Band &band : page.bands)
            if (band.rowCount > kMaxBandRows)
                fail(fileName, band.line, QStringLiteral("区“%1”的行数 RowCount 超过 %2").arg(band.name).arg(kMaxBandRows));
    return t;
}

namespace {

QByteArray templateBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("报表模板“%1”打不开：%2").arg(fileName, file.errorString()));
    // One byte past the bound is enough to refuse a larger file, never read whole.
    return file.read(kMaxTemplateBytes + 1);
}

}

ReportTemplate ReadTemplate(const QString &fileName, const QStringList &registeredDataSets)
{
    return ParseTemplate(templateBytes(fileName), fileName, registeredDataSets);
}

// Leaves out ParseTemplate, so unregistered data sets and row counts over the limit are let
// through. Bounds, well-formed XML and the root's tag are still required.
ReportTemplate ReadTemplateAsIs(const QString &fileName)
{
    return TemplateOf(readTree(templateBytes(fileName), fileName), fileName);
}

}
