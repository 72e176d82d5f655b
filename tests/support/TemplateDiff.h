#pragma once

#include "platform/report/ReportTemplate.h"

#include <QStringList>
#include <cmath>

// Comparing template trees as documents: the same elements, attributes and
// values in the same order, numbers compared as numbers.
namespace TemplateDiff {

using Report::Element;

// Values are the same when they are the same text, or the same number however written.
inline bool sameValue(const QString &a, const QString &b)
{
    if (a == b) return true;
    bool okA = false, okB = false;
    const double x = QString(a).replace(u',', u'.').toDouble(&okA), y = QString(b).replace(u',', u'.').toDouble(&okB);
    return okA && okB && std::abs(x - y) < 1e-9;
}

inline QString nameOf(const Element &e)
{
    return e.Has(u"Name") ? e.Attribute(u"Name") : e.tag;
}

// Where two trees differ: "Page1/MasterData1/Memo2@Left" for an attribute,
// "+..." for an element only the second has, "-..." for one only the first has.
inline void compare(const Element &a, const Element &b, const QString &path, QStringList &out)
{
    if (a.tag != b.tag) out << path + QStringLiteral(" is ") + b.tag;
    QStringList namesA, namesB;
    for (const auto &[n, v] : a.attributes) namesA << n;
    for (const auto &[n, v] : b.attributes) namesB << n;
    for (const QString &n : namesB)
        if (!namesA.contains(n) || !sameValue(a.Attribute(n), b.Attribute(n))) out << path + u'@' + n;
    for (const QString &n : namesA)
        if (!namesB.contains(n)) out << path + u'@' + n + QStringLiteral(" lost");
    QStringList kept;
    for (const QString &n : namesA)
        if (namesB.contains(n)) kept << n;
    QStringList keptInB = namesB;
    keptInB.removeIf([&](const QString &n) { return !namesA.contains(n); });
    if (kept != keptInB) out << path + QStringLiteral(" attribute order");
    if (a.text != b.text) out << path + QStringLiteral("#text");
    const qsizetype common = std::min(a.children.size(), b.children.size());
    for (qsizetype i = 0; i < common; ++i)
        compare(a.children.at(i), b.children.at(i), path + u'/' + nameOf(b.children.at(i)), out);
    for (qsizetype i = common; i < b.children.size(); ++i) out << u'+' + path + u'/' + nameOf(b.children.at(i));
    for (qsizetype i = common; i < a.children.size(); ++i) out << u'-' + path + u'/' + nameOf(a.children.at(i));
}

inline QStringList differences(const Element &a, const Element &b)
{
    QStringList out;
    compare(a, b, nameOf(a), out);
    return out;
}

inline const Element &named(const Element &e, QStringView name)
{
    static const Element none;
    if (e.Attribute(u"Name") == name) return e;
    for (const Element &c : e.children)
        if (const Element &found = named(c, name); &found != &none) return found;
    return none;
}

}
