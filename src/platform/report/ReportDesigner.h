#pragma once

#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignDocument.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"

#include <QDialog>
#include <functional>

class QAction;
class QTabWidget;

namespace Report {

class PropertyPanel;

// How the designer talks to the user; the program's message service supplies the first two.
struct DesignerServices {
    std::function<void(const QString &)> showError;
    // The index of the button chosen; the last one, which cancels, when the box is closed.
    std::function<int(const QString &, const QStringList &buttons)> askChoice;
    std::function<QString(const QString &suggested)> chooseSaveFile;   // empty: cancelled; a file dialog when not given
};

// The visual designer of a template: its pages as tabs drawn as they will
// print, a tree of bands and objects, the fields of the registered data sets,
// the property panel, a live preview with the registered data; saves back to
// the file the template came from, asking first when someone else has
// changed that file meanwhile. Modal.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(const ReportTemplate &loaded, const DataSets &dataSets, DesignerServices services,
                   QWidget *parent = nullptr);
    ~ReportDesigner() override;

    DesignDocument &Document() { return document; }
    DesignCanvas *Canvas(int tab) const;
    QTabWidget *Tabs() const { return tabs; }
    QAction *Action(const QString &name) const;   // by object name: "BtnSave", "BtnUndo", ...
    PropertyPanel *Properties() const { return properties; }

    bool Save();
    bool SaveAs();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QAction *AddAction(const QString &name, const QString &caption, const std::function<void()> &handler,
                       const QKeySequence &shortcut = {});
    void BuildToolBar();
    void BuildPages();
    void RebuildPages();
    void ShowSelectedPage();
    void UpdateTitle();
    bool SaveTo(const QString &file); // false, with the reason shown, when it fails
    void FieldListFieldChosen(const QString &dataSet, const QString &field);
    void TabsCurrentChanged(int index);
    void ToolTriggered(QAction *tool);
    void EcbZoomChange(const QString &percent);
    void BtnAddBandClick(const QString &tag);
    void BtnCutClick();
    void BtnCopyClick();
    void BtnPasteClick();
    void BtnDeleteClick();
    bool MayClose();
    bool MayOverwrite();   // the file as this designer knows it, or the user wants it replaced
    void Reload();
    void CheckFileOnDisk();
    int CurrentPage() const;   // the page element of the tab shown; -1 on the preview

    DesignDocument document;
    DataSets dataSets;
    DesignerServices services;
    DesignTool tool;
    QList<Element> clipboard;
    PreparedReport previewed;
    QTabWidget *tabs = nullptr;
    QWidget *previewTab = nullptr;
    PropertyPanel *properties = nullptr;
    QList<DesignCanvas *> canvases;
    QList<QAction *> tools;
};

}
