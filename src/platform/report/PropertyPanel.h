#pragma once

#include "platform/report/DesignDocument.h"
#include "platform/report/ReportDataSet.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace Report {

// The properties of the selected items: position and size in millimetres,
// text with its expressions, font, alignment, frame, fill, data set and field.
// What is shown is the first selected item; a change applies to every selected
// item it fits, as one undoable step, and writes only the attributes it changes.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignDocument &document, const DataSets &dataSets, QWidget *parent = nullptr);
    ~PropertyPanel() override;

    void Refresh();
    // Keeps a text being typed before anything else happens to the document.
    void CommitText();

    // How a colour is chosen; a test can answer instead of the colour dialog.
    std::function<QColor(const QColor &current)> chooseColor;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The items a property belongs to.
    enum class Applies { AnyItem, Objects, Memos, Bound };
    static bool AppliesTo(const Element &e, Applies applies);
    QDoubleSpinBox *MillimetreBox(const QString &name, const QString &attribute);
    void Apply(const QString &what, Applies applies, const std::function<void(Element &)> &change);
    void ApplyNumber(const QString &attribute, double units);
    void ApplyStyleBit(int bit, bool on);
    void ApplyFrameSide(int side, bool on);
    void ApplyDataSet(const QString &name);
    void BtnFillClick();
    void FillFieldList(const QString &dataSet);

    DesignDocument &document;
    DataSets dataSets;
    QLabel *LblName;
    QList<std::pair<QDoubleSpinBox *, QString>> geometry;
    QPlainTextEdit *EditText;
    QComboBox *EcbFontName, *EcbHAlign, *EcbVAlign, *EcbDataSet, *EcbDataField;
    QDoubleSpinBox *EditFontSize, *EditFrameWidth;
    QCheckBox *ChkBold, *ChkItalic, *ChkUnderline, *ChkFill;
    QList<std::pair<QCheckBox *, int>> frameSides;
    QToolButton *BtnFill;
    bool refreshing = false;
};

}
