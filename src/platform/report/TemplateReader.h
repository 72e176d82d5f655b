#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <optional>
#include <stdexcept>

namespace Report {

// A template that cannot be read; the message names the file and the line.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// Reads a template file. Fails with ReportError when the file cannot be read,
// is not well-formed XML, has no TfrxReport root, or binds a data set whose
// name is not among the registered ones.
ReportTemplate ReadTemplate(const QString &fileName, const QStringList &registeredDataSets);
// Reads a template whatever data sets it binds: the template check says itself which are not supplied.
ReportTemplate ReadTemplateAsIs(const QString &fileName);
ReportTemplate ParseTemplate(const QByteArray &xml, const QString &fileName, const QStringList &registeredDataSets);

// The typed template of an element tree, without checking its data sets:
// the designer re-reads the tree it edits through this.
ReportTemplate TemplateOf(const Element &root, const QString &fileName);
// The kind of band a tag stands for; none for anything else a page holds.
std::optional<BandKind> BandKindOf(const QString &tag);
ReportObject ObjectOf(const Element &element);
// The attribute that holds a memo's text: the first it has of Text,
// Memo.UTF8W, Memo.UTF8 and Memo.Text; Text for a memo with none.
QString TextAttributeOf(const Element &memo);
// The attribute that holds an object's fill colour: Fill.BackColor where it has one, else Color.
QString FillAttributeOf(const Element &object);
// An object's or band's position and size, in the template's units.
QRectF RectOf(const Element &element);

}
