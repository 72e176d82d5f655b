#pragma once

#include "platform/report/Barcode.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportExpressions.h"
#include "platform/report/TemplateSource.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>

namespace Report {

// One element of a template file as read: tag, attributes in their order,
// children. The whole tree is kept, so that a template saved again loses
// nothing the engine does not understand.
struct Element {
    QString tag;
    QList<std::pair<QString, QString>> attributes;
    QList<Element> children;
    QString text;       // character data, which a few designers write inside an element
    int line = 0;
    QSharedPointer<const ElementSource> source; // the bytes it was read from; none for an element made since

    bool Has(QStringView name) const;
    QString Attribute(QStringView name, const QString &fallback = {}) const;
    void SetAttribute(const QString &name, const QString &value);
};

enum class BandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, Header, Footer, ReportSummary, PageFooter, Child,
                      GroupHeader, GroupFooter, DetailData, SubdetailData, ColumnFooter, Overlay };
enum class ObjectKind { Memo, Line, Shape, CheckBox, Picture, Barcode, Unknown };
// How a memo grows to its text: not at all (clipped), to its wrapped text, or to the tallest memo of its band.
enum class StretchMode { DontStretch, ActualHeight, MaxHeight };

// Sides of a frame, as the template's bit set.
enum FrameSide { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8 };

struct Frame {
    int sides = 0;
    double width = 1;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

// A printable object of a band; its rectangle is relative to the band.
struct ReportObject {
    ObjectKind kind = ObjectKind::Unknown;
    QString tag, name;
    int line = 0;
    QRectF rect;
    QString text;                       // memo text with its [expressions]
    QString dataSet, dataField;         // a memo or check box bound to one field
    QString expression;                 // of a check box
    QFont font;
    QColor fontColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    StretchMode stretch = StretchMode::DontStretch;
    double gapX = 2, gapY = 2;
    double lineSpacing = 2;
    int rotation = 0;
    Frame frame;
    QColor fill;                        // invalid: no fill
    QString shape;                      // skRectangle, skEllipse, ...
    QString checkStyle;                 // csCross, csCheck, ...
    bool diagonal = false;
    QByteArray picture;                 // encoded image
    bool visible = true;
    DisplayFormat format;               // of the values a memo prints
    bool hideZeros = false;
    bool allowExpressions = true;
    ExpressionDelimiters delimiters;
    bool stretched = true, keepAspectRatio = true, center = false; // a picture in its frame
    BarcodeStyle barcode;

    // The expression without the square brackets it may be written in.
    QString BareExpression() const;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString tag, name;
    int line = 0;
    QRectF rect;                        // on the page's design
    QString dataSet;                    // master data: the rows it repeats over
    int rowCount = 0;                   // master data without a data set
    QString child;                      // name of the child band printed right after it
    bool startNewPage = false;
    bool printOnFirstPage = true;       // page header and footer
    bool reprintOnNewPage = false;      // a header: again at the top of each page its rows run onto
    bool stretched = false;             // grows to its growing memos
    QList<ReportObject> objects;
    bool visible = true;
    QString condition;                  // a group header: a new group where its value changes
    QString filter;                     // a data band: the rows it prints
    int columns = 1;                    // a data band: rows side by side
    double columnWidth = 0, columnGap = 0;
    bool printIfDetailEmpty = false;    // a data band with detail bands
    bool keepTogether = false;          // a data band: a row with its detail rows on one page; a group header: the group
    bool printOnTop = false;            // an overlay: over what the page holds rather than under it
};

struct ReportPage {
    QString name;
    QSizeF paperMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    QList<Band> bands;
    QStringList unsupported;            // "TfrxDataBand4 Data4": kinds of band the engine does not print

    // Paper and printable area in units of 96 per inch.
    QSizeF PaperUnits() const;
    QRectF PrintableUnits() const;
};

// A template as the engine reads it: the element tree for the round trip and
// the typed pages that layout works on.
struct ReportTemplate {
    QString fileName;
    Element root;
    QStringList dataSets;               // the data sets the template binds
    QString script;
    QList<ReportPage> pages;
    QList<std::pair<QString, QString>> variables; // name and the expression of its value

    // True when the script does more than "begin end.": the engine runs none of it.
    bool ScriptHasStatements() const;
};

constexpr double kUnitsPerMm = 96.0 / 25.4;

// Numbers as any machine wrote them: "13,22834646" and "13.22834646" alike.
double ParseNumber(const QString &text, double fallback = 0);
// 0x00BBGGRR as an integer; negative system colours are black.
QColor ParseColor(const QString &text, const QColor &fallback = Qt::black);
// "15" or "[ftLeft,ftRight]" (frame sides), "1" or "[fsBold]" (font style).
int ParseFrameSides(const QString &text);
int ParseFontStyle(const QString &text);

}
