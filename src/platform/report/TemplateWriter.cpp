#include "platform/report/TemplateWriter.h"

#include "platform/report/TemplateReader.h"

#include <QSaveFile>
#include <cmath>

namespace Report {

namespace {

// Quotes, markup characters and the control characters that attribute
// normalisation would otherwise turn into blanks.
QString escaped(const QString &value, bool attribute)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1StringView("&amp;"); break;
        case '<': out += QLatin1StringView("&lt;"); break;
        case '>': out += QLatin1StringView("&gt;"); break;
        case '"': out += attribute ? QLatin1StringView("&#34;") : QLatin1StringView("\""); break;
        case '\r': out += QLatin1StringView("&#13;"); break;
        case '\n': out += attribute ? QLatin1StringView("&#10;") : QLatin1StringView("\n"); break;
        case '\t': out += attribute ? QLatin1StringView("&#9;") : QLatin1StringView("\t"); break;
        default: out += c;
        }
    }
    return out;
}

void writeElement(QString &out, const Element &e, int depth)
{
    out += QString(depth * 2, u' ') + u'<' + e.tag;
    for (const auto &[name, value] : e.attributes) out += u' ' + name + QLatin1StringView("=\"") + escaped(value, true) + u'"';
    if (e.children.isEmpty() && e.text.isEmpty()) {
        out += QLatin1StringView("/>\n");
        return;
    }
    out += u'>' + escaped(e.text, false);
    if (!e.children.isEmpty()) {
        out += u'\n';
        for (const Element &child : e.children) writeElement(out, child, depth + 1);
        out += QString(depth * 2, u' ');
    }
    out += QLatin1StringView("</") + e.tag + QLatin1StringView(">\n");
}

}

QByteArray SerializeTemplate(const Element &root)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    writeElement(out, root, 0);
    return out.toUtf8();
}

void WriteTemplate(const Element &root, const QString &fileName)
{
    const QByteArray bytes = SerializeTemplate(root);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("报表模板“%1”无法保存：%2").arg(fileName, file.errorString()));
}

QString FormatNumber(double value)
{
    QString text = QString::number(std::round(value * 1e8) / 1e8, 'f', 8);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text == QLatin1StringView("-0") ? QStringLiteral("0") : text;
}

}
