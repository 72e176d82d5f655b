/*
 * Unpacks an .xlsx archive with libzip and turns its XML parts into plain structs. ReadXlsx loads
 * styles and shared strings first, because cells refer to both only by index, then maps
 * relationship ids to part names, and last walks the workbook, reading one sheet part for each
 * sheet element it meets. The XML readers walk their part flat, in document order, and keep the
 * context they need in local variables.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// A part that is absent or cannot be read in full gives an empty array, on which the XML loops end
// without finding anything.
QByteArray readPart(zip_t *zip, const char *name)
{
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) != 0) return {};
    zip_file_t *f = zip_fopen(zip, name, 0);
    if (!f) return {};
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return n == zip_int64_t(st.size) ? data : QByteArray();
}

QString attr(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1StringView(name)).toString();
}

// "AE12" skips two letters and gives 12; a reference without digits gives 0.
int rowOf(const QString &ref)
{
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) ++i;
    return ref.mid(i).toInt();
}

QList<XlsxStyle> readStyles(const QByteArray &xml)
{
    // Formats 0 and 49 are built into the file format and usually not written out as numFmt
    // elements, so they are known beforehand.
    QMap<int, QString> formats{{0, QStringLiteral("General")}, {49, QStringLiteral("@")}};
    QList<XlsxStyle> fonts, styles;
    QXmlStreamReader x(xml);
    // The list being read, since the same tags occur in several: xf also stands in cellStyleXfs
    // and font in dxfs, and counting those would shift the indexes that cells use.
    QString section;
    while (!x.atEnd()) {
        // False only means that an end tag came first; going on leads out of the finished element
        // to its next sibling.
        if (!x.readNextStartElement()) continue;
        const QStringView n = x.name();
        if (n == u"numFmt") formats[attr(x, "numFmtId").toInt()] = attr(x, "formatCode");
        else if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellStyleXfs" || n == u"cellXfs"
                 || n == u"cellStyles" || n == u"dxfs")
            section = n.toString();
        else if (section == u"fonts" && n == u"font") fonts.append(XlsxStyle());
        else if (section == u"fonts" && n == u"b") fonts.last().bold = true;
        else if (section == u"fonts" && n == u"sz") fonts.last().fontSize = attr(x, "val").toDouble();
        else if (section == u"cellXfs" && n == u"xf") {
            // Works because fonts and numFmts precede cellXfs in the part; the style starts as a
            // copy of its font's entry.
            XlsxStyle s = fonts.value(attr(x, "fontId").toInt());
            s.numberFormat = formats.value(attr(x, "numFmtId").toInt(), QStringLiteral("?"));
            styles.append(s);
        } else if (section == u"cellXfs" && n == u"alignment") styles.last().centred = attr(x, "horizontal") == u"center";
    }
    return styles;
}

XlsxSheet readSheet(const QByteArray &xml, const QList<XlsxStyle> &styles, const QStringList &shared)
{
    XlsxSheet sheet;
    QXmlStreamReader x(xml);
    // Set by a c element and used by the v or t elements inside it, which do not say to which cell
    // they belong.
    QString ref, type;
    while (!x.atEnd()) {
        if (!x.readNextStartElement()) continue;
        const QStringView n = x.name();
        if (n == u"sheetFormatPr") sheet.defaultRowHeight = attr(x, "defaultRowHeight").toDouble();
        else if (n == u"selection") sheet.selections << attr(x, "activeCell");
        else if (n == u"col") sheet.columns.append({attr(x, "min").toInt(), attr(x, "max").toInt(), attr(x, "width").toDouble()});
        else if (n == u"row" && !attr(x, "ht").isEmpty()) sheet.rowHeights[attr(x, "r").toInt()] = attr(x, "ht").toDouble();
        else if (n == u"mergeCell") sheet.merges << attr(x, "ref");
        else if (n == u"c") {
            ref = attr(x, "r");
            type = attr(x, "t");
            XlsxCell &cell = sheet.cells[ref];
            // Without an s attribute the index is 0, the first cell format.
            cell.style = styles.value(attr(x, "s").toInt());
            cell.isText = type == u"inlineStr" || type == u"s" || type == u"str";
            cell.isNumber = type.isEmpty() || type == u"n";
            sheet.lastRow = qMax(sheet.lastRow, rowOf(ref));
        } else if (n == u"v" || n == u"t") {
            const QString value = x.readElementText();
            // Appended, as the text of an inline string may be split into several t runs. With
            // type "s" the v holds an index: 3 takes the fourth shared string.
            sheet.cells[ref].value += type == u"s" && n == u"v" ? shared.value(value.toInt()) : value;
        }
    }
    for (XlsxCell &cell : sheet.cells)
        if (cell.value.isEmpty()) cell.isNumber = false; // a blank cell holds nothing
    return sheet;
}

QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (!x.readNextStartElement()) continue;
        // One si is one string, whatever its number of t runs, so the positions match the indexes
        // in the cells.
        if (x.name() == u"si") strings.append(QString());
        else if (x.name() == u"t") strings.last() += x.readElementText();
    }
    return strings;
}

}

QString ColumnName(int column)
{
    QString name;
    // There is no zero digit, hence the minus one: 31 gives 30 % 26 = 4, "E", then 30 / 26 = 1,
    // "A", together "AE". Zero or less gives an empty name.
    for (; column > 0; column = (column - 1) / 26) name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QStringList XlsxSheet::row(int row, int columnCount) const
{
    QStringList texts;
    for (int c = 1; c <= columnCount; ++c) texts << text(ColumnName(c) + QString::number(row));
    return texts;
}

double XlsxSheet::widthOf(int column) const
{
    for (const XlsxColumns &c : columns)
        if (column >= c.first && column <= c.last) return c.width;
    return 0;
}

// The pointer leads into the book's own list and lasts no longer than that; null when no sheet has
// the name.
const XlsxSheet *XlsxBook::sheet(const QString &name) const
{
    for (const XlsxSheet &s : sheets)
        if (s.name == name) return &s;
    return nullptr;
}

XlsxBook ReadXlsx(const QString &path)
{
    XlsxBook book;
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip) {
        book.error = QStringLiteral("cannot open %1 as zip (%2)").arg(path).arg(err);
        return book;
    }
    const QList<XlsxStyle> styles = readStyles(readPart(zip, "xl/styles.xml"));
    const QStringList shared = readSharedStrings(readPart(zip, "xl/sharedStrings.xml"));
    // Sheet relationships: rId -> target part.
    QMap<QString, QString> targets;
    QXmlStreamReader rels(readPart(zip, "xl/_rels/workbook.xml.rels"));
    while (!rels.atEnd())
        if (rels.readNextStartElement() && rels.name() == u"Relationship") targets[attr(rels, "Id")] = attr(rels, "Target");
    QXmlStreamReader wb(readPart(zip, "xl/workbook.xml"));
    while (!wb.atEnd()) {
        if (!wb.readNextStartElement()) continue;
        if (wb.name() == u"workbookView") book.activeTab = attr(wb, "activeTab").toInt();
        if (wb.name() != u"sheet") continue;
        // Targets are taken as relative to xl/: "worksheets/sheet1.xml" is read from
        // "xl/worksheets/sheet1.xml".
        const QString target = targets.value(wb.attributes().value(QLatin1StringView("r:id")).toString());
        const QByteArray part = readPart(zip, (QStringLiteral("xl/") + target).toUtf8().constData());
        XlsxSheet sheet = readSheet(part, styles, shared);
        sheet.partBytes = part.size();
        sheet.name = attr(wb, "name");
        book.sheets.append(sheet);
    }
    zip_close(zip);
    // Also reached when the workbook part could not be read, so such an archive does not pass for
    // an empty book.
    if (book.sheets.isEmpty()) book.error = QStringLiteral("%1 holds no sheets").arg(path);
    return book;
}
