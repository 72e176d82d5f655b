/*
 * Shows the attributes of the first selected item in form widgets and writes the user's changes
 * back to the selected items that take them. For reading, the document's SelectionChanged and
 * Changed signals run Refresh, which loads the widgets. For writing, the widget handlers go
 * through Apply, which makes one document.Edit of the change. The refreshing flag keeps the two
 * paths apart: it is true while Refresh sets widgets, so the signals this raises are not taken for
 * edits. Typed text is written later than the rest, when CommitText runs.
 */
#include "platform/report/PropertyPanel.h"

#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolButton>

namespace Report {

namespace {

// The position in each list is the index in the combo box: entry 2 of EcbHAlign writes haRight,
// and Refresh looks the index up here. The order must match the captions added in the constructor.
const QStringList kHAligns = {QStringLiteral("haLeft"), QStringLiteral("haCenter"), QStringLiteral("haRight"), QStringLiteral("haBlock")};
const QStringList kVAligns = {QStringLiteral("vaTop"), QStringLiteral("vaCenter"), QStringLiteral("vaBottom")};
// No fill, as the format writes it.
const QString kNoColour = QStringLiteral("536870911");

// The file keeps a line break as CR LF; the edit shows LF.
QString shownText(const QString &stored)
{
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Puts a CR before every LF, so the input must hold bare LF only, as toPlainText returns it; a CR
// LF would come out as CR CR LF.
QString storedText(const QString &shown)
{
    return QString(shown).replace(u'\n', QStringLiteral("\r\n"));
}

// Red is the low byte, then green, then blue, written in decimal: red 255, green 128, blue 0 gives
// 255 + 32768 = 33023. Alpha is dropped.
QString colourValue(const QColor &c)
{
    return QString::number(c.red() | c.green() << 8 | c.blue() << 16);
}

}

// The groups overlap: a band passes AnyItem and Bound but not Objects, while a memo passes Memos
// and Bound. Apply asks this for each item, so a mixed selection changes only where the property
// fits.
bool PropertyPanel::AppliesTo(const Element &e, Applies applies)
{
    const bool band = BandKindOf(e.tag).has_value(), memo = e.tag == QLatin1StringView("TfrxMemoView");
    switch (applies) {
    case Applies::AnyItem: return true;
    case Applies::Objects: return !band;
    case Applies::Memos: return memo;
    case Applies::Bound: return band || memo || e.tag == QLatin1StringView("TfrxCheckBoxView");
    }
    return false;
}

PropertyPanel::PropertyPanel(DesignDocument &document, const DataSets &dataSets, QWidget *parent)
    : QWidget(parent), document(document), dataSets(dataSets)
{
    setObjectName(QStringLiteral("PropertyPanel"));
    // A cancelled dialog returns an invalid colour, which BtnFillClick takes as no choice.
    chooseColor = [this](const QColor &current) { return QColorDialog::getColor(current, this, QStringLiteral("填充颜色")); };
    auto *form = new QFormLayout(this);
    LblName = new QLabel(this);
    LblName->setObjectName(QStringLiteral("LblName"));
    form->addRow(QStringLiteral("名称"), LblName);
    form->addRow(QStringLiteral("左(毫米)"), MillimetreBox(QStringLiteral("EditLeft"), QStringLiteral("Left")));
    form->addRow(QStringLiteral("上(毫米)"), MillimetreBox(QStringLiteral("EditTop"), QStringLiteral("Top")));
    form->addRow(QStringLiteral("宽(毫米)"), MillimetreBox(QStringLiteral("EditWidth"), QStringLiteral("Width")));
    form->addRow(QStringLiteral("高(毫米)"), MillimetreBox(QStringLiteral("EditHeight"), QStringLiteral("Height")));

    EditText = new QPlainTextEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaximumHeight(80);
    EditText->installEventFilter(this);
    form->addRow(QStringLiteral("文本"), EditText);

    EcbFontName = new QComboBox(this);
    EcbFontName->setObjectName(QStringLiteral("EcbFontName"));
    EcbFontName->setEditable(true);
    EcbFontName->addItems({QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"), QStringLiteral("仿宋"),
                           QStringLiteral("Arial"), QStringLiteral("Times New Roman")});
    // textActivated comes from the user's choice only, not from setCurrentText in Refresh. A blank
    // name is ignored, so Font.Name is not emptied from here.
    connect(EcbFontName, &QComboBox::textActivated, this, [this](const QString &name) {
        if (!refreshing && !name.trimmed().isEmpty())
            Apply(QStringLiteral("字体"), Applies::Memos, [&](Element &e) { e.SetAttribute(QStringLiteral("Font.Name"), name.trimmed()); });
    });
    form->addRow(QStringLiteral("字体"), EcbFontName);
    EditFontSize = new QDoubleSpinBox(this);
    EditFontSize->setObjectName(QStringLiteral("EditFontSize"));
    EditFontSize->setRange(1, 200);
    EditFontSize->setDecimals(1);
    EditFontSize->setSingleStep(0.5);
    connect(EditFontSize, &QDoubleSpinBox::editingFinished, this, [this] {
        if (refreshing) return;
        // Points become pixels at 96 per inch, stored as a negative number: 12 pt gives 12 * 96 /
        // 72 = 16, so "-16"; 10 pt gives 13.33, so "-13".
        const QString height = QString::number(-qRound(EditFontSize->value() * 96 / 72));
        Apply(QStringLiteral("字号"), Applies::Memos, [&](Element &e) {
            // The size shown is rounded: only a different pixel height is a change.
            if (ParseNumber(e.Attribute(u"Font.Height"), -13) != height.toDouble()) e.SetAttribute(QStringLiteral("Font.Height"), height);
        });
    });
    form->addRow(QStringLiteral("字号(磅)"), EditFontSize);
    auto *styles = new QHBoxLayout;
    for (const auto &[box, name, caption, bit] : {std::tuple{&ChkBold, "ChkBold", "粗体", 1}, std::tuple{&ChkItalic, "ChkItalic", "斜体", 2},
                                                  std::tuple{&ChkUnderline, "ChkUnderline", "下划线", 4}}) {
        *box = new QCheckBox(QString::fromUtf8(caption), this);
        (*box)->setObjectName(QLatin1StringView(name));
        // toggled also fires when Refresh calls setChecked; Apply drops those calls while
        // refreshing is set.
        connect(*box, &QCheckBox::toggled, this, [this, bit = bit](bool on) { ApplyStyleBit(bit, on); });
        styles->addWidget(*box);
    }
    form->addRow(QStringLiteral("字形"), styles);

    EcbHAlign = new QComboBox(this);
    EcbHAlign->setObjectName(QStringLiteral("EcbHAlign"));
    EcbHAlign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"), QStringLiteral("两端对齐")});
    connect(EcbHAlign, &QComboBox::activated, this, [this](int i) {
        Apply(QStringLiteral("水平对齐"), Applies::Memos, [&](Element &e) { e.SetAttribute(QStringLiteral("HAlign"), kHAligns.at(i)); });
    });
    form->addRow(QStringLiteral("水平对齐"), EcbHAlign);
    EcbVAlign = new QComboBox(this);
    EcbVAlign->setObjectName(QStringLiteral("EcbVAlign"));
    EcbVAlign->addItems({QStringLiteral("顶端"), QStringLiteral("居中"), QStringLiteral("底端")});
    connect(EcbVAlign, &QComboBox::activated, this, [this](int i) {
        Apply(QStringLiteral("垂直对齐"), Applies::Memos, [&](Element &e) { e.SetAttribute(QStringLiteral("VAlign"), kVAligns.at(i)); });
    });
    form->addRow(QStringLiteral("垂直对齐"), EcbVAlign);

    auto *sides = new QHBoxLayout;
    for (const auto &[name, caption, side] : {std::tuple{"ChkFrameLeft", "左", FrameLeft}, std::tuple{"ChkFrameRight", "右", FrameRight},
                                              std::tuple{"ChkFrameTop", "上", FrameTop}, std::tuple{"ChkFrameBottom", "下", FrameBottom}}) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1StringView(name));
        connect(box, &QCheckBox::toggled, this, [this, side = side](bool on) { ApplyFrameSide(side, on); });
        frameSides.append({box, side});
        sides->addWidget(box);
    }
    form->addRow(QStringLiteral("边框"), sides);
    EditFrameWidth = new QDoubleSpinBox(this);
    EditFrameWidth->setObjectName(QStringLiteral("EditFrameWidth"));
    EditFrameWidth->setRange(0.1, 20);
    EditFrameWidth->setSingleStep(0.5);
    connect(EditFrameWidth, &QDoubleSpinBox::editingFinished, this, [this] {
        if (refreshing) return;
        const double width = EditFrameWidth->value();
        Apply(QStringLiteral("边框宽度"), Applies::Objects, [&](Element &e) { DesignDocument::SetNumber(e, QStringLiteral("Frame.Width"), width, 1); });
    });
    form->addRow(QStringLiteral("边框宽度"), EditFrameWidth);

    auto *fill = new QHBoxLayout;
    ChkFill = new QCheckBox(QStringLiteral("填充"), this);
    ChkFill->setObjectName(QStringLiteral("ChkFill"));
    // Ticking the box asks for a colour, clearing it writes the no-fill value. The check on
    // refreshing must stand here, because BtnFillClick opens the dialog before it reaches the same
    // check in Apply.
    connect(ChkFill, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing) return;
        if (on) return BtnFillClick();
        Apply(QStringLiteral("填充"), Applies::Objects, [](Element &e) { e.SetAttribute(FillAttributeOf(e), kNoColour); });
    });
    BtnFill = new QToolButton(this);
    BtnFill->setObjectName(QStringLiteral("BtnFill"));
    BtnFill->setText(QStringLiteral("颜色…"));
    connect(BtnFill, &QToolButton::clicked, this, &PropertyPanel::BtnFillClick);
    fill->addWidget(ChkFill);
    fill->addWidget(BtnFill);
    form->addRow(QStringLiteral("填充"), fill);

    EcbDataSet = new QComboBox(this);
    EcbDataSet->setObjectName(QStringLiteral("EcbDataSet"));
    // The blank entry at index 0 is what Refresh shows for a missing or unregistered data set.
    EcbDataSet->addItem(QString());
    for (const NamedDataSet &d : dataSets) EcbDataSet->addItem(d.name);
    connect(EcbDataSet, &QComboBox::textActivated, this, &PropertyPanel::ApplyDataSet);
    form->addRow(QStringLiteral("数据集"), EcbDataSet);
    EcbDataField = new QComboBox(this);
    EcbDataField->setObjectName(QStringLiteral("EcbDataField"));
    connect(EcbDataField, &QComboBox::textActivated, this, [this](const QString &field) {
        Apply(QStringLiteral("字段"), Applies::Bound, [&](Element &e) {
            if (!BandKindOf(e.tag)) e.SetAttribute(QStringLiteral("DataField"), field);
        });
    });
    form->addRow(QStringLiteral("字段"), EcbDataField);

    // Connected only after all widgets exist, since Refresh touches every one of them; the call
    // below gives the first state.
    connect(&document, &DesignDocument::SelectionChanged, this, &PropertyPanel::Refresh);
    connect(&document, &DesignDocument::Changed, this, &PropertyPanel::Refresh);
    Refresh();
}

PropertyPanel::~PropertyPanel()
{
    // EditText is a child and is deleted after this body has run. Without the removal, its last
    // events would still be sent to a panel already partly destroyed.
    EditText->removeEventFilter(this);
}

QDoubleSpinBox *PropertyPanel::MillimetreBox(const QString &name, const QString &attribute)
{
    auto *box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    // A position may lie left of or above its band; a size is never negative.
    const bool size = attribute == QLatin1StringView("Width") || attribute == QLatin1StringView("Height");
    box->setRange(size ? 0 : -1000, 5000);
    box->setDecimals(2);
    box->setSingleStep(1);
    box->setKeyboardTracking(false);
    // Refresh walks this list to reload the boxes, so a box made here needs no further code to
    // show its attribute.
    geometry.append({box, attribute});
    connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, attribute] {
        // What was shown is a rounded figure: leaving the box without typing changes nothing.
        if (!refreshing && box->value() != box->property("shown").toDouble()) ApplyNumber(attribute, box->value() * kUnitsPerMm);
    });
    return box;
}

// Reloads every widget from the first selected item. With nothing selected it reads a default
// Element, so the widgets fall back to default values and are disabled.
void PropertyPanel::Refresh()
{
    const QList<ItemPath> &selection = document.Selection();
    const bool any = !selection.isEmpty();
    const Element none;
    const Element &e = any ? document.Item(selection.first()) : none;
    // This silences the panel's own signals only. The child widgets still emit theirs, and the
    // refreshing flag is what stops those from becoming edits.
    const QSignalBlocker guard(this);
    refreshing = true;
    // A coarse switch for all children; it has to come first, because the lines below narrow it by
    // the kind of item.
    for (QWidget *w : findChildren<QWidget *>()) w->setEnabled(any);
    LblName->setText(selection.size() > 1 ? QStringLiteral("%1 等 %2 项").arg(e.Attribute(u"Name")).arg(selection.size())
                                          : e.Attribute(u"Name"));
    for (const auto &[box, attribute] : geometry) {
        box->setValue(ParseNumber(e.Attribute(attribute)) / kUnitsPerMm);
        // Keeps the value as the box rounded it, not the exact quotient: 12.3456 mm is shown as
        // 12.35, and comparing with 12.3456 would look like an edit.
        box->setProperty("shown", box->value());
    }
    const bool memo = any && AppliesTo(e, Applies::Memos), object = any && AppliesTo(e, Applies::Objects),
               bound = any && AppliesTo(e, Applies::Bound);
    const ReportObject o = ObjectOf(e);
    // Whatever the user is typing stays until it is committed.
    if (!EditText->document()->isModified()) EditText->setPlainText(shownText(o.text));
    for (QWidget *w : {static_cast<QWidget *>(EditText), static_cast<QWidget *>(EcbFontName), static_cast<QWidget *>(EditFontSize),
                       static_cast<QWidget *>(ChkBold), static_cast<QWidget *>(ChkItalic), static_cast<QWidget *>(ChkUnderline),
                       static_cast<QWidget *>(EcbHAlign), static_cast<QWidget *>(EcbVAlign)})
        w->setEnabled(memo);
    EcbFontName->setCurrentText(e.Attribute(u"Font.Name", QStringLiteral("宋体")));
    // Reverses the conversion in the EditFontSize handler: a height of -16 shows as 16 * 72 / 96 =
    // 12 pt.
    EditFontSize->setValue(std::abs(ParseNumber(e.Attribute(u"Font.Height"), -13)) * 72 / 96);
    const int style = ParseFontStyle(e.Attribute(u"Font.Style", QStringLiteral("0")));
    ChkBold->setChecked(style & 1);
    ChkItalic->setChecked(style & 2);
    ChkUnderline->setChecked(style & 4);
    // indexOf gives -1 for a missing or unknown value; max turns that into 0, the first entry.
    EcbHAlign->setCurrentIndex(std::max<qsizetype>(0, kHAligns.indexOf(e.Attribute(u"HAlign"))));
    EcbVAlign->setCurrentIndex(std::max<qsizetype>(0, kVAligns.indexOf(e.Attribute(u"VAlign"))));
    for (const auto &[box, side] : frameSides) {
        box->setChecked(o.frame.sides & side);
        box->setEnabled(object);
    }
    EditFrameWidth->setValue(o.frame.width);
    EditFrameWidth->setEnabled(object);
    ChkFill->setChecked(o.fill.isValid());
    ChkFill->setEnabled(object);
    BtnFill->setEnabled(object);
    const QString dataSet = e.Attribute(u"DataSetName", e.Attribute(u"DataSet"));
    EcbDataSet->setCurrentIndex(std::max(0, EcbDataSet->findText(dataSet)));
    EcbDataSet->setEnabled(bound);
    // Rebuilding the list clears the selection, so it must come before the field is set. A field
    // that is not in the list leaves the blank entry showing.
    FillFieldList(dataSet);
    EcbDataField->setCurrentText(e.Attribute(u"DataField"));
    EcbDataField->setEnabled(bound && !BandKindOf(e.tag));
    refreshing = false;
}

// The list starts with a blank entry and stays at that when no data set has exactly this name. A
// matching entry must have a non-null data pointer.
void PropertyPanel::FillFieldList(const QString &dataSet)
{
    EcbDataField->clear();
    EcbDataField->addItem(QString());
    for (const NamedDataSet &d : dataSets)
        if (d.name == dataSet) EcbDataField->addItems(d.data->FieldNames());
}

// The single way from the widgets to the document. All matching items change inside one Edit, so
// one undo takes the whole change back.
void PropertyPanel::Apply(const QString &what, Applies applies, const std::function<void(Element &)> &change)
{
    if (refreshing) return;
    // A copy, so that the loop does not depend on the document's own list while the edit runs.
    // Each path is looked up again in the root that Edit passes in.
    const QList<ItemPath> selection = document.Selection();
    document.Edit(what, [&](Element &root) {
        for (const ItemPath &p : selection)
            if (Element &e = DesignDocument::ItemIn(root, p); AppliesTo(e, applies)) change(e);
    });
}

// Takes file units, already converted from millimetres by the caller. The value is absolute:
// setting Left on three selected items gives all three the same Left.
void PropertyPanel::ApplyNumber(const QString &attribute, double units)
{
    Apply(QStringLiteral("位置和大小"), Applies::AnyItem, [&](Element &e) { DesignDocument::SetNumber(e, attribute, units); });
}

// Works on each item's own bits, so other styles survive: with bit 4 switched off, 5 becomes 1 and
// 6 becomes 2. An item that already has the wanted state is not written.
void PropertyPanel::ApplyStyleBit(int bit, bool on)
{
    Apply(QStringLiteral("字形"), Applies::Memos, [&](Element &e) {
        const int style = ParseFontStyle(e.Attribute(u"Font.Style", QStringLiteral("0")));
        const int changed = on ? style | bit : style & ~bit;
        if (changed != style) e.SetAttribute(QStringLiteral("Font.Style"), QString::number(changed));
    });
}

void PropertyPanel::ApplyFrameSide(int side, bool on)
{
    Apply(QStringLiteral("边框"), Applies::Objects, [&](Element &e) {
        const int sides = ParseFrameSides(e.Attribute(u"Frame.Typ", QStringLiteral("0")));
        const int changed = on ? sides | side : sides & ~side;
        if (changed != sides) e.SetAttribute(QStringLiteral("Frame.Typ"), QString::number(changed));
    });
}

// DataSetName is always written, DataSet only where the item already has it, so the two cannot
// disagree afterwards and no new attribute of that name appears.
void PropertyPanel::ApplyDataSet(const QString &name)
{
    Apply(QStringLiteral("数据集"), Applies::Bound, [&](Element &e) {
        e.SetAttribute(QStringLiteral("DataSetName"), name);
        if (e.Has(u"DataSet")) e.SetAttribute(QStringLiteral("DataSet"), name);
    });
}

void PropertyPanel::BtnFillClick()
{
    if (document.Selection().isEmpty()) return;
    const QColor chosen = chooseColor(ObjectOf(document.Item(document.Selection().first())).fill);
    // When the dialog was opened by ticking ChkFill and then cancelled, Refresh clears the tick
    // again, as the item still has no fill.
    if (!chosen.isValid()) return Refresh();
    Apply(QStringLiteral("填充"), Applies::Objects, [&](Element &e) { e.SetAttribute(FillAttributeOf(e), colourValue(chosen)); });
}

// Writes the typed text to every selected memo. It can be called at any time: without typed text
// it returns at once.
void PropertyPanel::CommitText()
{
    // Only a text the user typed: with several items selected the edit shows the first one's.
    if (refreshing || document.Selection().isEmpty() || !EditText->document()->isModified()) return;
    // Cleared before Apply, because Refresh leaves a modified edit alone; with the flag still set,
    // the edit would no longer follow the document. It also keeps a second call from writing
    // again.
    EditText->document()->setModified(false);
    const QString text = storedText(EditText->toPlainText());
    Apply(QStringLiteral("文本"), Applies::Memos, [&](Element &e) {
        // Whichever attribute holds the text keeps it; a new memo takes Text.
        const QString attribute = TextAttributeOf(e);
        if (e.Attribute(attribute) != text) e.SetAttribute(attribute, text);
    });
}

// Commits when the text edit loses the focus, then passes the event on, so the edit still handles
// the focus change itself.
bool PropertyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditText && event->type() == QEvent::FocusOut) CommitText();
    return QWidget::eventFilter(watched, event);
}

}
