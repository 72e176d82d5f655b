/*
 * Turns a template's font name into the installed faces to print it in, best first. The wanted
 * faces are gathered from a table of font kinds, then filtered against the font database, and the
 * result is kept per name.
 */
#include "platform/report/FontFaces.h"

#include <QFontDatabase>
#include <QHash>

namespace Report {

namespace {

struct FontKind {
    QStringList templateNames;
    QStringList faces;
};

const QStringList kSong = {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
const QStringList kHei = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};

// Debian has no FangSong face: it prints in the Song face it derives from.
const QList<FontKind> &fontKinds()
{
    static const QList<FontKind> kinds = {
        {{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"), QStringLiteral("NSimSun")}, kSong},
        {{QStringLiteral("仿宋"), QStringLiteral("FangSong"), QStringLiteral("仿宋_GB2312"), QStringLiteral("FangSong_GB2312")}, kSong},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}, kHei},
        {{QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi_GB2312")}, {QStringLiteral("AR PL UKai CN")}},
        {{QStringLiteral("Arial"), QStringLiteral("Helvetica")}, {QStringLiteral("Liberation Sans")}},
        {{QStringLiteral("Times New Roman"), QStringLiteral("Times")}, {QStringLiteral("Liberation Serif")}},
        {{QStringLiteral("Courier New"), QStringLiteral("Courier")}, {QStringLiteral("Liberation Mono")}},
    };
    return kinds;
}

QStringList wantedFaces(const QString &templateName)
{
    QStringList faces{templateName};
    for (const FontKind &kind : fontKinds())
        if (kind.templateNames.contains(templateName, Qt::CaseInsensitive)) faces << kind.faces;
    // Both Chinese lists follow every name, so Arial text still finds a face for Chinese
    // characters. For 宋体 the Song faces now stand here twice; FacesFor drops the repeats.
    return faces << kSong << kHei;
}

}

QStringList FacesFor(const QString &templateName)
{
    static QHash<QString, QStringList> known;
    // The key is the exact spelling, and an answer is never renewed: a font installed later is not
    // seen for a name already asked.
    if (const auto it = known.constFind(templateName); it != known.cend()) return *it;
    const QStringList installed = QFontDatabase::families();
    QStringList faces;
    // Keeps the order of preference and compares without letter case. The list ends up empty when
    // none of the faces is installed.
    for (const QString &face : wantedFaces(templateName))
        if (!faces.contains(face, Qt::CaseInsensitive) && installed.contains(face, Qt::CaseInsensitive)) faces << face;
    known.insert(templateName, faces);
    return faces;
}

}
