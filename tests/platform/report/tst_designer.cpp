/*
 * Drives a ReportDesigner with mouse, keyboard and actions and judges it mainly by the template
 * file it writes. init() writes kTemplate afresh and opens a new designer on it for every data
 * row, with callbacks in place of message boxes; these record errors and questions and give
 * prepared answers. A test acts on the canvas or the panel, then saved() triggers the save and
 * lists how the file differs from kTemplate, which also shows changes nobody asked for. The last
 * groups of tests put another file, a folder or a pipe in the template's place and check what is
 * asked and what is kept.
 */
#include "platform/data/DataSetSource.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/PropertyPanel.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "TemplateDiff.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>

using namespace Report;
using TemplateDiff::differences;
using TemplateDiff::named;

namespace {

// A title with two memos, a master band over a data set with one; one width written with a decimal comma.
const QByteArray kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="3.0" ScriptText.Text="begin&#13;&#10;end.">
  <Datasets>
    <item DataSet="ds" DataSetName="ds"/>
  </Datasets>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="ReportTitle1" Left="0" Top="20" Width="718" Height="60">
      <TfrxMemoView Name="Memo1" Left="0" Top="0" Width="200,5" Height="20" Font.Name="宋体" Font.Height="-16" Text="标题"/>
      <TfrxMemoView Name="Memo2" Left="300" Top="30" Width="100" Height="20" Frame.Typ="15" Text="编号"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="MasterData1" Left="0" Top="120" Width="718" Height="30" DataSet="ds" DataSetName="ds" RowCount="0">
      <TfrxMemoView Name="Memo3" Left="10" Top="5" Width="150" Height="20" Text="[ds.&#34;NAME&#34;]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

// Both sides of a comparison are parsed here with the same data set name, so that differences come
// from the files and not from how they were read.
Element rootOf(const QByteArray &xml)
{
    return ParseTemplate(xml, QStringLiteral("t.fr3"), {QStringLiteral("ds")}).root;
}

// One move event takes the pointer straight from the press to the end point. It is built by hand
// to carry the held left button and the modifiers, as in a real drag.
void drag(QWidget *w, const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(w, Qt::LeftButton, modifiers, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, to);
}

}

// The designer driven as a user drives it, judged by the file it saves.
class TestDesigner : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The file that savedAttribute() and savedNames() read. saveAs() points it at the copy; init()
    // sets it back.
    QString file;
    TestDatabase database;
    DataSet data;
    // Made over data, so data has to be declared before it.
    DataSetSource source{data};
    std::unique_ptr<ReportDesigner> designer;
    QStringList errors, questions;
    QList<int> answers; // the buttons chosen, in turn; cancel when none is left

    DesignDocument &document() { return designer->Document(); }
    DesignCanvas *canvas() { return designer->Canvas(0); }

    // Looks through the bands of the first page and the objects directly in them. The path is made
    // of indexes, so it goes stale when items are added or removed: look it up again instead of
    // keeping it. An unknown name gives a default path.
    ItemPath pathOf(const QString &name)
    {
        for (const ItemPath &band : document().Bands(document().Pages().first())) {
            if (document().Item(band).Attribute(u"Name") == name) return band;
            for (int i = 0; i < document().Item(band).children.size(); ++i)
                if (document().Item(band).children.at(i).Attribute(u"Name") == name) return {band.page, band.band, i};
        }
        return {};
    }

    // Where an item shows on the canvas: its centre, or a point inside it.
    QPoint pointOf(const QString &name, const QPointF &inside = {-1, -1})
    {
        // Only a negative x asks for the centre. A negative y with a positive x is a real point:
        // (5, -8) lies 8 units above a band's top edge, on its caption.
        const QRectF r = document().DesignRect(pathOf(name));
        const QPointF at = inside.x() < 0 ? r.center() : r.topLeft() + inside;
        return canvas()->ToWidget(at).toPoint();
    }

    void click(const QString &name, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, modifiers, pointOf(name));
    }

    // The changes of the saved file against the template as written in the test.
    QStringList saved()
    {
        // Saving is part of the call, so later calls of savedAttribute() see the current state. In
        // the result, a path with @ names a changed attribute and a leading + an added item.
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("not saved")};
        return differences(rootOf(kTemplate), rootOf(f.readAll()));
    }

    // Reads the file as it lies on disk and saves nothing: call saved() or trigger BtnSave first.
    QString savedAttribute(const QString &name, const QString &attribute)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return named(rootOf(f.readAll()), name).Attribute(attribute);
    }

    // Gives null when no child has both the type and the name; propertyEdits() uses that to find
    // out which kind of widget it deals with.
    template <typename W> W *widget(const QString &name) { return designer->findChild<W *>(name); }

private slots:
    void initTestCase()
    {
        QSqlQuery q(database.db);
        // NAME and KPH000 become fields 0 and 1 in the field list, and the preview test looks for
        // values of these rows.
        QVERIFY(q.exec(QStringLiteral("select '王建国' NAME, '2026001' KPH000 from dual union all select '李秀英', '2026002' from dual")));
        data.Load(q);
    }

    void init()
    {
        file = dir.filePath(QStringLiteral("t.fr3"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kTemplate);
        // Closing flushes the template to disk before ReadTemplate() opens it below.
        f.close();
        errors.clear();
        questions.clear();
        answers.clear();
        // Stand in for the error box, the question box and the file dialog, any of which would
        // stop the test waiting for a user.
        DesignerServices services{[this](const QString &t) { errors << t; },
                                  [this](const QString &t, const QStringList &buttons) {
                                      questions << t + u'|' + buttons.join(u'/');
                                      // Without a prepared answer the last button is taken, which
                                      // is cancel where there is one.
                                      return answers.isEmpty() ? int(buttons.size() - 1) : answers.takeFirst();
                                  },
                                  [this](const QString &) { return dir.filePath(QStringLiteral("copy.fr3")); }};
        designer = std::make_unique<ReportDesigner>(ReadTemplate(file, {QStringLiteral("ds")}), DataSets{{QStringLiteral("ds"), &source}}, services);
        designer->resize(1400, 900);
        designer->show();
        // A widget gets the keyboard focus only in the active window, and the panel tests depend
        // on focus.
        QApplication::setActiveWindow(designer.get());
        // Snapping would round the dragged distances to the grid; the one case that wants it
        // switches it on again.
        designer->Action(QStringLiteral("BtnSnap"))->setChecked(false);
    }

    // The designer goes before init() rewrites the file for the next row, so it never sees that as
    // a change from outside.
    void cleanup() { designer.reset(); }

    // A click selects what lies under it (an object, else its band); the panel shows it.
    void clickSelects_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPointF>("inside");
        QTest::addColumn<QString>("selected");
        QTest::newRow("memo") << "Memo2" << QPointF(-1, -1) << "Memo2";
        // Memo2 ends at 400 across and 50 down, so 600 across hits nothing but the band.
        QTest::newRow("band's empty room") << "ReportTitle1" << QPointF(600, 50) << "ReportTitle1";
        QTest::newRow("band's caption") << "MasterData1" << QPointF(5, -8) << "MasterData1";
    }

    void clickSelects()
    {
        QFETCH(QString, target);
        QFETCH(QPointF, inside);
        QFETCH(QString, selected);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, pointOf(target, inside));
        // The document, the name label and the tree must agree on what is selected.
        QCOMPARE(document().Selection(), QList<ItemPath>{pathOf(selected)});
        QCOMPARE(widget<QLabel>(QStringLiteral("LblName"))->text(), selected);
        // The tree shows more than the name in an item; the name is the part before the first
        // space.
        QCOMPARE(widget<QTreeWidget>(QStringLiteral("TreeItems"))->selectedItems().value(0)->text(0).section(u' ', 0, 0), selected);
        // Pressed outside every band: nothing.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->ToWidget({700, 1000}).toPoint());
        // The last band ends at 120 + 30 = 150, so 1000 units down is well outside.
        QVERIFY(document().Selection().isEmpty());
    }

    // Dragging moves, the corner handle resizes, exactly by the distance dragged; nothing else changes.
    void dragMovesAndResizes_data()
    {
        QTest::addColumn<bool>("corner");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("values");
        // Memo2 stands at 300, 30, and the drag is 20 by 10 pixels: at 100% a pixel is a unit.
        QTest::newRow("move") << false << false << "100%" << QStringList{"Left", "Top"} << QStringList{"320", "40"};
        QTest::newRow("resize") << true << false << "100%" << QStringList{"Width", "Height"} << QStringList{"120", "30"};
        // 1 mm is 3.77952756 units: 320 snaps to 85 mm, 40 to 11 mm.
        QTest::newRow("move on the grid") << false << true << "100%" << QStringList{"Left", "Top"} << QStringList{"321.25984252", "41.57480315"};
        // At 200% the same 20 by 10 pixels are 10 by 5 units.
        QTest::newRow("move at 200%") << false << false << "200%" << QStringList{"Left", "Top"} << QStringList{"310", "35"};
    }

    void dragMovesAndResizes()
    {
        QFETCH(bool, corner);
        QFETCH(bool, snap);
        QFETCH(QString, zoom);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, values);
        designer->Action(QStringLiteral("BtnSnap"))->setChecked(snap);
        // Setting the box's text from code would not send textActivated, so the signal is sent as
        // if the user had chosen.
        emit widget<QComboBox>(QStringLiteral("EcbZoom"))->textActivated(zoom);
        click(QStringLiteral("Memo2"));
        // Taken after the zoom is set and the memo is selected: the zoom decides where the corner
        // lies in pixels, and the resize starts from the selected memo's corner.
        const QPoint from = corner ? canvas()->ToWidget(document().DesignRect(pathOf("Memo2")).bottomRight()).toPoint() : pointOf("Memo2");
        drag(canvas(), from, from + QPoint(20, 10));
        QStringList expected;
        for (const QString &c : changes) expected << "TfrxReport/Page1/ReportTitle1/Memo2@" + c;
        QCOMPARE(saved(), expected);
        for (int i = 0; i < changes.size(); ++i) QCOMPARE(savedAttribute("Memo2", changes.at(i)), values.at(i));
    }

    // A band dragged by its caption moves down the page only.
    void dragMovesABand()
    {
        click(QStringLiteral("Memo3")); // something else selected first
        const QPoint caption = pointOf("MasterData1", QPointF(5, -8));
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, caption);
        // The 40 pixels sideways must be ignored and the 25 down added: 120 + 25 = 145. A changed
        // Left would show in the list below.
        drag(canvas(), caption, caption + QPoint(40, 25));
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/MasterData1@Top"});
        QCOMPARE(savedAttribute("MasterData1", "Top"), QStringLiteral("145"));
    }

    // The arrow keys move by a unit, with Shift they size.
    void arrowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        // The key is pressed twice, so each value is two units off: 300 to 302, 30 to 28, 100 to
        // 102, 20 to 18.
        QTest::newRow("right") << int(Qt::Key_Right) << false << "Left" << "302";
        QTest::newRow("up") << int(Qt::Key_Up) << false << "Top" << "28";
        QTest::newRow("shift right") << int(Qt::Key_Right) << true << "Width" << "102";
        QTest::newRow("shift up") << int(Qt::Key_Up) << true << "Height" << "18";
    }

    void arrowKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        click(QStringLiteral("Memo2"));
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(canvas(), Qt::Key(key), modifiers);
        QTest::keyClick(canvas(), Qt::Key(key), modifiers);
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/ReportTitle1/Memo2@" + attribute});
        QCOMPARE(savedAttribute("Memo2", attribute), value);
        // Two presses are two steps to undo, not merged into one.
        QCOMPARE(document().UndoStack().count(), 2);
    }

    // Each property edited in the panel writes its attribute and no other.
    void propertyEdits_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        // 30 is typed as millimetres: 30 * 3.77952756 = 113.38582677 units.
        QTest::newRow("left in millimetres") << "EditLeft" << "Left" << "113.38582677";
        // The Return typed in the box is stored as a carriage return with a line feed.
        QTest::newRow("text") << "EditText" << "Text" << "第一行\r\n[ds.\"KPH000\"]";
        QTest::newRow("bold") << "ChkBold" << "Font.Style" << "1";
        // Memo2 starts with all four sides, 15; the top side counts 4, leaving 11.
        QTest::newRow("top side of the frame off") << "ChkFrameTop" << "Frame.Typ" << "11";
        QTest::newRow("aligned right") << "EcbHAlign" << "HAlign" << "haRight";
        // 12 points at 96 dots per inch are 12 * 96 / 72 = 16, stored as a negative height.
        QTest::newRow("font size in points") << "EditFontSize" << "Font.Height" << "-16";
        QTest::newRow("data field") << "EcbDataField" << "DataField" << "KPH000";
        // Red is 255 because the red part sits in the lowest byte of the stored colour.
        QTest::newRow("fill") << "ChkFill" << "Color" << "255";
    }

    void propertyEdits()
    {
        QFETCH(QString, property);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        click(QStringLiteral("Memo2"));
        // Set before the fill box is ticked, so that no colour dialog opens.
        designer->Properties()->chooseColor = [](const QColor &) { return QColor(Qt::red); };
        // The kind of widget decides how it is used: each lookup gives null for the wrong type and
        // the next one is tried.
        if (auto *box = widget<QDoubleSpinBox>(property)) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, property == QLatin1StringView("EditLeft") ? "30" : "12");
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto *text = widget<QPlainTextEdit>(property)) {
            text->setFocus();
            text->selectAll();
            QInputMethodEvent typed; // Chinese comes through the input method
            typed.setCommitString(QStringLiteral("第一行"));
            QApplication::sendEvent(text, &typed);
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, "[ds.\"KPH000\"]");
        } else if (auto *check = widget<QCheckBox>(property)) {
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2)); // on the box
        } else if (auto *combo = widget<QComboBox>(property)) {
            // Fields belong to a data set, so one is chosen first. That writes DataSetName as
            // well, which the expected list below allows for.
            if (property == QLatin1StringView("EcbDataField")) emit widget<QComboBox>("EcbDataSet")->textActivated(QStringLiteral("ds"));
            // The alignment is picked by position, the field by its name; findText() gives -1 when
            // the name is not listed, which the check below catches.
            const int index = property == QLatin1StringView("EcbHAlign") ? 2 : combo->findText(QStringLiteral("KPH000"));
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            // Setting the index does not count as a choice by the user, so both activated signals
            // are sent by hand; either may be the one the panel listens to.
            emit combo->activated(index);
            emit combo->textActivated(combo->currentText());
        }
        QStringList expected{"TfrxReport/Page1/ReportTitle1/Memo2@" + attribute};
        if (property == QLatin1StringView("EcbDataField")) expected.prepend("TfrxReport/Page1/ReportTitle1/Memo2@DataSetName");
        QCOMPARE(saved(), expected);
        QCOMPARE(savedAttribute("Memo2", attribute), value);
    }

    // A band takes a data set and a height from the panel; what belongs to memos is not for it.
    void bandProperties()
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, pointOf("ReportTitle1", QPointF(600, 50)));
        QVERIFY(!widget<QPlainTextEdit>(QStringLiteral("EditText"))->isEnabled());
        QVERIFY(!widget<QComboBox>(QStringLiteral("EcbDataField"))->isEnabled());
        emit widget<QComboBox>(QStringLiteral("EcbDataSet"))->textActivated(QStringLiteral("ds"));
        auto *height = widget<QDoubleSpinBox>(QStringLiteral("EditHeight"));
        height->setFocus();
        height->selectAll();
        QTest::keyClicks(height, "20");
        QTest::keyClick(height, Qt::Key_Return);
        // The data set was chosen first, yet Height is listed first: the order does not follow the
        // order of the edits.
        QCOMPARE(saved(), QStringList({"TfrxReport/Page1/ReportTitle1@Height", "TfrxReport/Page1/ReportTitle1@DataSetName"}));
        // 20 typed as millimetres, converted to units in the same way as the file's numbers.
        QCOMPARE(savedAttribute("ReportTitle1", "Height"), FormatNumber(20 * kUnitsPerMm));
        QCOMPARE(savedAttribute("ReportTitle1", "DataSetName"), QStringLiteral("ds"));
    }

    // Undo from the tool bar while typing: the text typed is one step, undone, and the edit shows the text before.
    void undoWhileTyping()
    {
        click(QStringLiteral("Memo2"));
        auto *text = widget<QPlainTextEdit>(QStringLiteral("EditText"));
        text->setFocus();
        // The cursor stands at the start of the text, so the result is X编号.
        QTest::keyClicks(text, "X");
        // The typed text has not been confirmed by leaving the box. Undo has to take it in as a
        // step before it can take it back.
        designer->Action(QStringLiteral("BtnUndo"))->trigger();
        QCOMPARE(text->toPlainText(), QStringLiteral("编号"));
        // Back at the state loaded, so the document counts as unmodified again.
        QVERIFY(!document().IsModified());
        designer->Action(QStringLiteral("BtnRedo"))->trigger();
        QCOMPARE(text->toPlainText(), QStringLiteral("X编号"));
    }

    // A click into a box right after typing the text reaches the box: the text typed is kept, the figure typed next goes to the box.
    void clickIntoBoxAfterTyping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("left") << "EditLeft" << "Left" << "113.38582677";
        QTest::newRow("font size") << "EditFontSize" << "Font.Height" << "-16";
    }

    void clickIntoBoxAfterTyping()
    {
        QFETCH(QString, box);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        click(QStringLiteral("Memo2"));
        auto *text = widget<QPlainTextEdit>(QStringLiteral("EditText"));
        text->setFocus();
        QTest::keyClicks(text, "X");
        auto *spin = widget<QDoubleSpinBox>(box);
        // The click goes to the line edit inside the box, as a real one would.
        auto *line = spin->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
        QVERIFY(spin->hasFocus());
        // The keys go to whichever widget holds the focus, so they would land elsewhere if the
        // click had not moved it. Ctrl+A makes the figure replace the old one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), box == QLatin1StringView("EditLeft") ? "30" : "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QStringList changes = saved();
        // Sorted, so that one expected list serves both rows: Left and Font.Height both come
        // before Text.
        changes.sort();
        QCOMPARE(changes, QStringList({"TfrxReport/Page1/ReportTitle1/Memo2@" + attribute, "TfrxReport/Page1/ReportTitle1/Memo2@Text"}));
        QCOMPARE(savedAttribute("Memo2", "Text"), QStringLiteral("X编号"));
        QCOMPARE(savedAttribute("Memo2", attribute), value);
    }

    // Leaving the panel without typing changes nothing, though the figures shown are rounded.
    void untouchedPanelChangesNothing()
    {
        click(QStringLiteral("Memo1")); // 200,5 units wide: 53.05 mm shown
        // Sends the signal a box gives on being left. Writing the shown 53.05 mm back would make
        // the width 200.504 instead of 200.5, so an unedited box must write nothing.
        for (const QString name : {"EditLeft", "EditTop", "EditWidth", "EditHeight", "EditFontSize"})
            emit widget<QDoubleSpinBox>(name)->editingFinished();
        // The same for the text box: committing an unchanged text must not add a step.
        designer->Properties()->CommitText();
        QCOMPARE(document().UndoStack().count(), 0);
        QVERIFY(!document().IsModified());
    }

    // Every change undoes and redoes; undone to the start, the file saved is the one loaded.
    void undoRedo()
    {
        click(QStringLiteral("Memo2"));
        drag(canvas(), pointOf("Memo2"), pointOf("Memo2") + QPoint(15, 0));
        QTest::keyClick(canvas(), Qt::Key_Down, Qt::ShiftModifier);
        designer->Action(QStringLiteral("BtnDelete"))->trigger();
        // The move, the resize and the deletion are one step each.
        QCOMPARE(document().UndoStack().count(), 3);
        designer->Action(QStringLiteral("BtnUndo"))->trigger();
        // Undoing the deletion brings Memo2 back with the move and the resize still in place.
        QCOMPARE(saved(), QStringList({"TfrxReport/Page1/ReportTitle1/Memo2@Left", "TfrxReport/Page1/ReportTitle1/Memo2@Height"}));
        designer->Action(QStringLiteral("BtnUndo"))->trigger();
        designer->Action(QStringLiteral("BtnUndo"))->trigger();
        QCOMPARE(saved(), QStringList());
        designer->Action(QStringLiteral("BtnRedo"))->trigger();
        // One redo repeats the move alone, 300 + 15 = 315, and not the resize.
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/ReportTitle1/Memo2@Left"});
        QCOMPARE(savedAttribute("Memo2", "Left"), QStringLiteral("315"));
    }

    // A rubber band selects what it touches; the others line up with the first or take its size.
    void rubberBandAndAlign_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        // Memo1 is first in the selection and sets the measure, so Memo2 takes its Left of 0.
        QTest::newRow("left") << "BtnAlignLeft" << "Left" << "0";
        // The width is written with a decimal point, although Memo1 holds it as 200,5.
        QTest::newRow("same width") << "BtnSameWidth" << "Width" << "200.5";
        // Memo1 ends at 20 and Memo2 is 20 high, so its Top becomes 0.
        QTest::newRow("bottom") << "BtnAlignBottom" << "Top" << "0";
    }

    void rubberBandAndAlign()
    {
        QFETCH(QString, action);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        const QRectF title = document().DesignRect(pathOf("ReportTitle1"));
        // Starts just outside the title's corner, where a press grabs no object, and ends at 718 -
        // 200 = 518 across and 62 down, past the end of Memo2 at 400 and 50.
        drag(canvas(), canvas()->ToWidget(title.topLeft() + QPointF(-5, -3)).toPoint(), canvas()->ToWidget(title.bottomRight() + QPointF(-200, 2)).toPoint());
        // The band is touched as well, but the selection holds the memos only.
        QCOMPARE(document().Selection(), QList<ItemPath>({pathOf("Memo1"), pathOf("Memo2")}));
        designer->Action(action)->trigger();
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/ReportTitle1/Memo2@" + attribute});
        QCOMPARE(savedAttribute("Memo2", attribute), value);
    }

    // Ctrl-click adds to the selection; align works across bands, on the page.
    void ctrlClickAndAlignAcrossBands()
    {
        click(QStringLiteral("Memo2"));
        click(QStringLiteral("Memo3"), Qt::ControlModifier);
        QCOMPARE(document().Selection().size(), 2);
        designer->Action(QStringLiteral("BtnAlignLeft"))->trigger();
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/MasterData1/Memo3@Left"});
        // Both bands start at 0, so lining up with Memo2 on the page gives Memo3 the same Left,
        // 300.
        QCOMPARE(savedAttribute("Memo3", "Left"), QStringLiteral("300"));
    }

    // The tool bar's tools add an object where the band is clicked, then select again.
    void addObjects_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("added");
        // A new name takes the next number for its kind: Memo1 to Memo3 exist, while the other
        // kinds start at 1.
        QTest::newRow("memo") << "BtnMemo" << "Memo4";
        QTest::newRow("line") << "BtnLine" << "Line1";
        QTest::newRow("shape") << "BtnShape" << "Shape1";
        QTest::newRow("check box") << "BtnCheckBox" << "CheckBox1";
    }

    void addObjects()
    {
        QFETCH(QString, tool);
        QFETCH(QString, added);
        designer->Action(tool)->trigger();
        // Memo3 covers 10 to 160 of the band, so 400 is free room.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, pointOf("MasterData1", QPointF(400, 3)));
        // The tool serves for one object, then the selecting tool is active again.
        QVERIFY(designer->Action(QStringLiteral("BtnSelect"))->isChecked());
        QCOMPARE(document().Selection(), QList<ItemPath>{pathOf(added)});
        QCOMPARE(saved(), QStringList{"+TfrxReport/Page1/MasterData1/" + added});
        // Where the click landed, to the pixel.
        QVERIFY(std::abs(ParseNumber(savedAttribute(added, "Left")) - 400) < 1);
        // The click is rounded to whole pixels, so the position may be off by less than a unit.
        QVERIFY(std::abs(ParseNumber(savedAttribute(added, "Top")) - 3) < 1);
    }

    // Bands are added below the last one and deleted with their objects.
    void addAndDeleteBands()
    {
        // The action for adding a band is found by the band's tag in the template.
        const auto addBand = designer->findChild<QAction *>(QStringLiteral("TfrxPageFooter"));
        QVERIFY(addBand);
        addBand->trigger();
        QCOMPARE(document().Selection(), QList<ItemPath>{pathOf("PageFooter1")});
        QCOMPARE(saved(), QStringList{"+TfrxReport/Page1/PageFooter1"});
        // The last band ended at 120 + 30 = 150.
        QVERIFY(ParseNumber(savedAttribute("PageFooter1", "Top")) > 150);
        // The page is 210 mm wide with margins of 10 on both sides, which leaves 190.
        QCOMPARE(savedAttribute("PageFooter1", "Width"), FormatNumber(190 * kUnitsPerMm));
        // At 600 the click selects the band itself, so Delete removes it together with Memo3.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, pointOf("MasterData1", QPointF(600, 3)));
        QTest::keyClick(canvas(), Qt::Key_Delete);
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QCOMPARE(savedNames(), QStringList({"ReportTitle1:Memo1,Memo2", "PageFooter1:"}));
        designer->Action(QStringLiteral("BtnUndo"))->trigger();
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        // One undo brings back the band and its memo, in the old place between the other two.
        QCOMPARE(savedNames(), QStringList({"ReportTitle1:Memo1,Memo2", "MasterData1:Memo3", "PageFooter1:"}));
    }

    // Copies are pasted into the band selected, a grid step off, with names of their own; cut takes the original away.
    void cutCopyPaste()
    {
        click(QStringLiteral("Memo2"));
        designer->Action(QStringLiteral("BtnCopy"))->trigger();
        // Memo2 is still selected, so the copy goes into the title band.
        designer->Action(QStringLiteral("BtnPaste"))->trigger();
        QCOMPARE(document().Selection(), QList<ItemPath>{pathOf("Memo4")});
        click(QStringLiteral("Memo1"));
        designer->Action(QStringLiteral("BtnCut"))->trigger();
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, pointOf("MasterData1", QPointF(600, 3)));
        designer->Action(QStringLiteral("BtnPaste"))->trigger();
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        // The copy had to become Memo4 as Memo2 still exists; the cut Memo1 left its name free and
        // keeps it.
        QCOMPARE(savedNames(), QStringList({"ReportTitle1:Memo2,Memo4", "MasterData1:Memo3,Memo1"}));
        // One step of the grid is a millimetre, 3.77952756 units.
        QCOMPARE(savedAttribute("Memo4", "Left"), FormatNumber(300 + kUnitsPerMm));
        QCOMPARE(savedAttribute("Memo4", "Text"), QStringLiteral("编号"));
        // The width travels as written, decimal comma included, instead of being read and
        // formatted anew.
        QCOMPARE(savedAttribute("Memo1", "Width"), QStringLiteral("200,5"));
        QCOMPARE(savedAttribute("Memo1", "Text"), QStringLiteral("标题"));
    }

    // Double-clicking a field of a data set puts its expression into the selected memo.
    void insertField()
    {
        click(QStringLiteral("Memo2"));
        auto *fields = widget<QTreeWidget>(QStringLiteral("TreeFields"));
        // Data sets are the top level and their fields the children; 1 is the second column of the
        // query.
        QTreeWidgetItem *field = fields->topLevelItem(0)->child(1);
        QCOMPARE(field->text(0), QStringLiteral("KPH000"));
        emit fields->itemDoubleClicked(field, 0);
        QCOMPARE(saved(), QStringList{"TfrxReport/Page1/ReportTitle1/Memo2@Text"});
        // The expression is added after the text already there.
        QCOMPARE(savedAttribute("Memo2", "Text"), QStringLiteral("编号[ds.\"KPH000\"]"));
    }

    // A field dragged from the list and dropped into a band becomes a memo there; dropped outside, nothing.
    void dropField()
    {
        auto *fields = widget<QTreeWidget>(QStringLiteral("TreeFields"));
        const QModelIndex field = fields->model()->index(1, 0, fields->model()->index(0, 0));
        // The caller owns what mimeData() returns. The events below only point to it, so it must
        // outlive them.
        std::unique_ptr<QMimeData> dragged(fields->model()->mimeData({field}));
        QVERIFY(dragged);
        // The point outside comes first. Entering the canvas is accepted at both points; where the
        // drop falls decides whether a memo is made.
        for (const QPoint at : {canvas()->ToWidget({700, 1000}).toPoint(), pointOf("MasterData1", QPointF(400, 3))}) {
            QDragEnterEvent enter(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
            QApplication::sendEvent(canvas(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
            QApplication::sendEvent(canvas(), &drop);
        }
        // Two drops, one memo.
        QCOMPARE(saved(), QStringList{"+TfrxReport/Page1/MasterData1/Memo4"});
        QCOMPARE(savedAttribute("Memo4", "Text"), QStringLiteral("[ds.\"KPH000\"]"));
    }

    // Selecting in the tree selects on the page.
    void treeSelects()
    {
        auto *tree = widget<QTreeWidget>(QStringLiteral("TreeItems"));
        // Objects lie below their bands in the tree, hence the recursive search, and an item's
        // text goes on after the name, hence the match on its start.
        const auto items = tree->findItems(QStringLiteral("Memo3"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        items.first()->setSelected(true);
        QCOMPARE(document().Selection(), QList<ItemPath>{pathOf("Memo3")});
    }

    // The preview tab lays the template out as it stands, with the registered rows.
    void livePreview()
    {
        click(QStringLiteral("Memo2"));
        auto *text = widget<QPlainTextEdit>(QStringLiteral("EditText"));
        text->setFocus();
        text->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("卡号 [ds.\"KPH000\"]"));
        QApplication::sendEvent(text, &typed);
        // Tab 1 is the preview. The text typed has not been committed by leaving the box, and the
        // preview must show it all the same.
        designer->Tabs()->setCurrentIndex(1);
        auto *preview = designer->findChild<ReportPreview *>();
        QVERIFY(preview);
        // Memo2 is in the title, which shows the first row's number.
        QVERIFY(preview->FindNext(QStringLiteral("卡号 2026001")));
        // The second name can only come from the master band, so the rows are laid out too.
        QVERIFY(preview->FindNext(QStringLiteral("李秀英")));
        designer->Tabs()->setCurrentIndex(0);
        designer->Tabs()->setCurrentIndex(1);
        // Going back and forth must not pile up previews.
        QCOMPARE(designer->findChildren<ReportPreview *>().size(), 1);
    }

    // Closing with changes asks: not saving leaves the file, saving writes it, cancel keeps the designer open
    // with its changes; a save that fails keeps it open too.
    void closingAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("breakFile");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("open");
        // The answers are positions in the button list: 0 saves, 1 does not save, 2 cancels.
        QTest::newRow("saved") << 0 << false << QStringList{"TfrxReport/Page1/ReportTitle1/Memo2@Left"} << false;
        QTest::newRow("not saved") << 1 << false << QStringList() << false;
        QTest::newRow("cancelled") << 2 << false << QStringList() << true;
        QTest::newRow("save fails") << 0 << true << QStringList() << true;
    }

    void closingAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, breakFile);
        QFETCH(QStringList, changes);
        QFETCH(bool, open);
        click(QStringLiteral("Memo2"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        // A folder where the file was: the save cannot replace it.
        if (breakFile) QVERIFY(QFile::remove(file) && QDir(dir.path()).mkdir(QStringLiteral("t.fr3")));
        // The second answer is for the question about overwriting, which comes up only when the
        // folder is in the way.
        answers = {answer, 0};
        designer->close();
        QCOMPARE(questions.size(), 1 + breakFile); // the folder is not the file read: asked whether to overwrite it
        QCOMPARE(questions.first(), QStringLiteral("模板“%1”已修改，是否保存？|保存/不保存/取消").arg(file));
        QCOMPARE(designer->isVisible(), open);
        // Only a save that worked clears the mark; closing without saving leaves the document
        // modified.
        QCOMPARE(document().IsModified(), answer != 0 || breakFile);
        if (breakFile) {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().contains(QStringLiteral("无法保存")), qPrintable(errors.first()));
            // Clears the path again, as the next init() has to write a file there.
            QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("t.fr3")));
            return;
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(differences(rootOf(kTemplate), rootOf(f.readAll())), changes);
        QVERIFY(errors.isEmpty());
    }

    // Another program rewrites the file while it is open (a second page, another text): saving asks first;
    // overwriting writes this designer's template, reading again shows theirs with nothing to save, cancel
    // leaves their file and this designer's changes.
    void savingOverAChangedFileAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savedText");
        QTest::addColumn<QString>("savedLeft");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("pages");
        QTest::newRow("overwrite") << 0 << "编号" << "301" << false << 1;
        // Their text and their second page replace this window's state, and the move to 301 is
        // lost.
        QTest::newRow("read again") << 1 << "别人改的" << "300" << false << 2;
        QTest::newRow("cancel") << 2 << "别人改的" << "300" << true << 1;
    }

    void savingOverAChangedFileAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, savedText);
        QFETCH(QString, savedLeft);
        QFETCH(bool, modified);
        QFETCH(int, pages);
        click(QStringLiteral("Memo2"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        // Comes after the designer's own change, so both sides have something to lose.
        writeTheirs();
        answers = {answer};
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QCOMPARE(questions, QStringList{QStringLiteral("模板“%1”已被其他程序修改，保存将覆盖它。|覆盖/重新载入/取消").arg(file)});
        comeBack(); // from the box: told already
        QCOMPARE(questions.size(), 1);
        QCOMPARE(savedAttribute("Memo2", "Text"), savedText);
        QCOMPARE(savedAttribute("Memo2", "Left"), savedLeft);
        QCOMPARE(document().IsModified(), modified);
        QCOMPARE(document().Pages().size(), pages);
        QCOMPARE(designer->Tabs()->count(), pages + 1); // and the preview
        // What the window holds differs from the file after a cancel: the file has their text, the
        // window still 编号.
        QCOMPARE(document().Item(pathOf(QStringLiteral("Memo2"))).Attribute(u"Text"), answer == 1 ? savedText : QStringLiteral("编号"));
        QVERIFY(errors.isEmpty());
        // What this designer wrote or read is what it knows: the next save asks nothing.
        if (answer == 2) return;
        questions.clear();
        click(QStringLiteral("Memo2"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QVERIFY(questions.isEmpty());
    }

    // Back in the designer after another program changed the file: asked once whether to read it again.
    void changeOnDiskToldOnReturn_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownText");
        // The answer goes unused here, as no question may come.
        QTest::newRow("unchanged") << false << 0 << "编号";
        QTest::newRow("read again") << true << 0 << "别人改的";
        QTest::newRow("kept") << true << 1 << "编号";
    }

    void changeOnDiskToldOnReturn()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, shownText);
        if (changed) writeTheirs();
        answers = {answer};
        comeBack();
        QCOMPARE(questions.size(), int(changed));
        if (changed) QCOMPARE(questions.first(), QStringLiteral("模板“%1”已被其他程序修改，是否重新载入？|重新载入/保留本窗口的内容").arg(file));
        QCOMPARE(document().Item(pathOf(QStringLiteral("Memo2"))).Attribute(u"Text"), shownText);
        // Told once: coming back again, or saving what was kept, asks nothing more.
        comeBack();
        click(QStringLiteral("Memo2"));
        // Gives the save something to write, also in the row where nothing had changed.
        QTest::keyClick(canvas(), Qt::Key_Right);
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QCOMPARE(questions.size(), int(changed));
        // For the kept row this means their text is overwritten without a further question,
        // because the user had been told and chose to keep the window's content.
        QCOMPARE(savedAttribute("Memo2", "Text"), shownText);
    }

    // A pipe put in the file's place is told about and never read (reading it would not end); saving onto it is refused.
    void pipeInTheFilesPlace()
    {
        QVERIFY(QFile::remove(file));
        // mkfifo() is a POSIX call, so the test needs a system that has it; 0 means the pipe was
        // made.
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // A failed check returns from the slot early, and the destructor still removes the pipe.
        // Left in place, it would make the next init() hang, since opening a pipe for writing
        // waits for a reader.
        const struct Removed {
            QString file;
            ~Removed() { QFile::remove(file); }
        } removed{file};
        // Keeps the window's content, the second button of the question asked on return.
        answers = {1};
        comeBack();
        QCOMPARE(questions.size(), 1);
        click(QStringLiteral("Memo2"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        designer->Action(QStringLiteral("BtnSave"))->trigger();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(file), qPrintable(errors.first()));
        // The refused save has not put a regular file in the pipe's place.
        QVERIFY(!QFileInfo(file).isFile());
        QVERIFY(document().IsModified());
    }

    // Save as writes the other file and saves there from then on; the first stays as it was.
    void saveAs()
    {
        click(QStringLiteral("Memo2"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        designer->Action(QStringLiteral("BtnSaveAs"))->trigger();
        QCOMPARE(document().FileName(), dir.filePath(QStringLiteral("copy.fr3")));
        QVERIFY(!document().IsModified());
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Compared byte for byte, not just by content: the first file was not written at all.
        QCOMPARE(original.readAll(), kTemplate);
        // From here the helpers read the copy.
        file = document().FileName();
        QCOMPARE(savedAttribute("Memo2", "Left"), QStringLiteral("301"));
        designer->close();
        // Everything was saved to the copy, so closing has nothing to ask.
        QVERIFY(questions.isEmpty());
    }

private:
    // Another program's version of the file: another text, a second page.
    void writeTheirs()
    {
        QByteArray theirs = kTemplate;
        // That text occurs once in the template, in Memo2.
        theirs.replace("Text=\"编号\"", "Text=\"别人改的\"");
        // Put in before the closing tag of the root, so the new page comes after the first one and
        // paths into page one stay the same.
        theirs.replace("</TfrxReport>", "  <TfrxReportPage Name=\"Page2\"/>\n</TfrxReport>");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when f goes out of scope, before the designer looks at
        // it.
        f.write(theirs);
    }

    // Sends the event that a window gets when its activation changes. The designer is active
    // already, so it takes this as a return from another program.
    void comeBack()
    {
        QEvent left(QEvent::ActivationChange);
        QApplication::sendEvent(designer.get(), &left);
    }

    // The names of the objects of each band as saved, band by band.
    QStringList savedNames()
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList names;
        const Element root = rootOf(f.readAll());
        // The page is the last child of the root, after the data set list. This holds for a
        // template with one page; with a second, the bands of that one would be listed.
        for (const Element &band : root.children.last().children) {
            QStringList objects;
            for (const Element &o : band.children) objects << o.Attribute(u"Name");
            // Gives for example ReportTitle1:Memo1,Memo2; a band without objects ends in the
            // colon, as in PageFooter1:.
            names << band.Attribute(u"Name") + u':' + objects.join(u',');
        }
        return names;
    }
};

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
