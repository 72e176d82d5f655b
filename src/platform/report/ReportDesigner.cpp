/*
 * Puts the report designer window together and runs its commands on one shared document. The item
 * tree, the page canvases and the property panel all work on that document, and its Changed and
 * SelectionChanged signals bring the canvases up to date. Text still being typed lives in the
 * property panel, so saving, closing, previewing and the actions made by AddAction call CommitText
 * first. Tabs hold one canvas per page followed by the preview, and an index into canvases is also
 * a tab index. Saving, reloading and closing ask the user through services and stop when the
 * answer or an error says so.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/DesignEdits.h"
#include "platform/report/FieldList.h"
#include "platform/report/ItemTree.h"
#include "platform/report/PropertyPanel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TemplateReader.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Report {

ReportDesigner::ReportDesigner(const ReportTemplate &loaded, const DataSets &dataSets, DesignerServices services,
                               QWidget *parent)
    : QDialog(parent), document(loaded), dataSets(dataSets), services(std::move(services))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    // The parameter of the same name has been moved from, so the member must be reached through
    // this.
    if (!this->services.chooseSaveFile)
        this->services.chooseSaveFile = [this](const QString &suggested) {
            return QFileDialog::getSaveFileName(this, QStringLiteral("另存为"), suggested, QStringLiteral("报表模板 (*.fr3)"));
        };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tool bar adds itself to the layout, so the layout must exist by now, and running before
    // the splitter is added puts the bar on top.
    BuildToolBar();
    auto *splitter = new QSplitter(this);
    auto *left = new QSplitter(Qt::Vertical, splitter);
    left->addWidget(new ItemTree(document, left));
    auto *fields = new FieldList(dataSets, left);
    connect(fields, &FieldList::FieldChosen, this, &ReportDesigner::FieldListFieldChosen);
    left->addWidget(fields);
    tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("Tabs"));
    auto *propertyScroll = new QScrollArea(splitter);
    auto *propertyHolder = new QWidget(propertyScroll);
    auto *propertyLayout = new QVBoxLayout(propertyHolder);
    properties = new PropertyPanel(document, dataSets, propertyHolder);
    propertyLayout->addWidget(properties);
    propertyLayout->addStretch(1);
    propertyScroll->setWidget(propertyHolder);
    propertyScroll->setWidgetResizable(true);
    // Adding the three again in this order fixes their places from left to right; the stretch
    // factor below gives spare width to the tabs, at index 1.
    splitter->addWidget(left);
    splitter->addWidget(tabs);
    splitter->addWidget(propertyScroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 900, 300});
    layout->addWidget(splitter, 1);
    if (loaded.ScriptHasStatements()) {
        auto *notice = new QLabel(QStringLiteral("模板中的脚本不会执行。"), this);
        notice->setObjectName(QStringLiteral("Notices"));
        layout->addWidget(notice);
    }
    // Runs before currentChanged is connected, because adding the first tab already emits that
    // signal, and TabsCurrentChanged compares with previewTab, which is created last.
    BuildPages();
    connect(tabs, &QTabWidget::currentChanged, this, &ReportDesigner::TabsCurrentChanged);
    connect(&document, &DesignDocument::Changed, this, [this] {
        for (DesignCanvas *c : canvases) c->Refresh();
    });
    // A new selection needs only a repaint, while a changed document needs a full Refresh of each
    // canvas.
    connect(&document, &DesignDocument::SelectionChanged, this, [this] {
        for (DesignCanvas *c : canvases) c->update();
        ShowSelectedPage();
    });
    connect(&document.UndoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::UpdateTitle);
    UpdateTitle();
    resize(1400, 900);
}

// The widgets go first: they work on the document until they are gone (a focus leaving the text commits it).
ReportDesigner::~ReportDesigner()
{
    // Left to the base class destructor, the children would be deleted after the members, document
    // among them, had gone.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// Wraps the handler so that typed text is committed before it runs. A shortcut does not move the
// focus, so without this Ctrl+S would save without the text still in the edit, and undo would skip
// it.
QAction *ReportDesigner::AddAction(const QString &name, const QString &caption, const std::function<void()> &handler,
                                   const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The shortcuts work wherever the focus is in the designer, except where an edit has a use for the key.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] {
        properties->CommitText();
        handler();
    });
    // Adding the action to the dialog itself makes its shortcut work in this window, whether or
    // not a tool bar button shows it.
    addAction(action);
    return action;
}

// Searches by object name through all levels, so it also finds the drawing tools and the band menu
// entries, which are named by their tag. Returns null for an unknown name.
QAction *ReportDesigner::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void ReportDesigner::BuildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    bar->addAction(AddAction(QStringLiteral("BtnSave"), QStringLiteral("保存"), [this] { Save(); }, QKeySequence::Save));
    bar->addAction(AddAction(QStringLiteral("BtnSaveAs"), QStringLiteral("另存为"), [this] { SaveAs(); }));
    bar->addSeparator();
    bar->addAction(AddAction(QStringLiteral("BtnUndo"), QStringLiteral("撤销"), [this] { document.UndoStack().undo(); }, QKeySequence::Undo));
    bar->addAction(AddAction(QStringLiteral("BtnRedo"), QStringLiteral("重做"), [this] { document.UndoStack().redo(); }, QKeySequence::Redo));
    bar->addSeparator();
    bar->addAction(AddAction(QStringLiteral("BtnCut"), QStringLiteral("剪切"), [this] { BtnCutClick(); }, QKeySequence::Cut));
    bar->addAction(AddAction(QStringLiteral("BtnCopy"), QStringLiteral("复制"), [this] { BtnCopyClick(); }, QKeySequence::Copy));
    bar->addAction(AddAction(QStringLiteral("BtnPaste"), QStringLiteral("粘贴"), [this] { BtnPasteClick(); }, QKeySequence::Paste));
    bar->addAction(AddAction(QStringLiteral("BtnDelete"), QStringLiteral("删除"), [this] { BtnDeleteClick(); }, QKeySequence::Delete));
    bar->addSeparator();
    auto *group = new QActionGroup(this);
    // The selecting tool must stay first with an empty tag: tools.first() is the state the
    // designer starts in and returns to after an object is added.
    for (const auto &[name, caption, tag] : {std::tuple{"BtnSelect", "选择", ""}, std::tuple{"BtnMemo", "文本", "TfrxMemoView"},
                                             std::tuple{"BtnLine", "线条", "TfrxLineView"}, std::tuple{"BtnShape", "图形", "TfrxShapeView"},
                                             std::tuple{"BtnCheckBox", "复选框", "TfrxCheckBoxView"}}) {
        auto *action = group->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1StringView(name));
        action->setData(QString::fromLatin1(tag));
        action->setCheckable(true);
        tools << action;
        bar->addAction(action);
    }
    tools.first()->setChecked(true);
    connect(group, &QActionGroup::triggered, this, &ReportDesigner::ToolTriggered);
    bar->addSeparator();
    auto *bands = new QMenu(this);
    for (const auto &[tag, caption] : {std::pair{"TfrxReportTitle", "报表标题"}, std::pair{"TfrxPageHeader", "页眉"},
                                       std::pair{"TfrxColumnHeader", "栏头"}, std::pair{"TfrxHeader", "数据头"},
                                       std::pair{"TfrxMasterData", "主数据"}, std::pair{"TfrxFooter", "数据脚"},
                                       std::pair{"TfrxReportSummary", "报表合计"}, std::pair{"TfrxPageFooter", "页脚"},
                                       std::pair{"TfrxChild", "子区"}}) {
        const QString bandTag = QString::fromLatin1(tag);
        // BtnAddBandClick gets the tag as a captured copy, which outlives this loop.
        bands->addAction(QString::fromUtf8(caption), this, [this, bandTag] { BtnAddBandClick(bandTag); })->setObjectName(bandTag);
    }
    auto *addBand = new QToolButton(bar);
    addBand->setObjectName(QStringLiteral("BtnAddBand"));
    addBand->setText(QStringLiteral("添加区"));
    addBand->setMenu(bands);
    addBand->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(addBand);
    bar->addSeparator();
    using DesignEdits::Alignment;
    for (const auto &[name, caption, how] : {std::tuple{"BtnAlignLeft", "左对齐", Alignment::Left}, std::tuple{"BtnAlignRight", "右对齐", Alignment::Right},
                                             std::tuple{"BtnAlignTop", "顶对齐", Alignment::Top}, std::tuple{"BtnAlignBottom", "底对齐", Alignment::Bottom},
                                             std::tuple{"BtnAlignCentre", "水平居中", Alignment::HorizontalCentre},
                                             std::tuple{"BtnAlignMiddle", "垂直居中", Alignment::VerticalCentre},
                                             std::tuple{"BtnSameWidth", "同宽", Alignment::SameWidth},
                                             std::tuple{"BtnSameHeight", "同高", Alignment::SameHeight}}) {
        const Alignment alignment = how;
        bar->addAction(AddAction(QLatin1StringView(name), QString::fromUtf8(caption), [this, alignment] { DesignEdits::Align(document, alignment); }));
    }
    bar->addSeparator();
    // The handler is empty because the work is done on toggled, which carries the new state. The
    // initial state is set before connecting, so it is not written back.
    QAction *snap = AddAction(QStringLiteral("BtnSnap"), QStringLiteral("对齐网格"), [] {});
    snap->setCheckable(true);
    snap->setChecked(tool.snap);
    connect(snap, &QAction::toggled, this, [this](bool on) { tool.snap = on; });
    bar->addAction(snap);
    auto *zoom = new QComboBox(bar);
    zoom->setObjectName(QStringLiteral("EcbZoom"));
    // EcbZoomChange reads the number from these captions, so each must be a plain number followed
    // by a percent sign.
    zoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    zoom->setCurrentText(QStringLiteral("100%"));
    connect(zoom, &QComboBox::textActivated, this, &ReportDesigner::EcbZoomChange);
    bar->addWidget(zoom);
    bar->addSeparator();
    bar->addAction(AddAction(QStringLiteral("BtnClose"), QStringLiteral("关闭"), [this] { close(); }));
}

// Each page number is an index into the root's children. The preview tab comes after the canvases,
// so its index has no entry in canvases.
void ReportDesigner::BuildPages()
{
    for (const int page : document.Pages()) {
        auto *scroll = new QScrollArea(tabs);
        auto *canvas = new DesignCanvas(document, page, tool, scroll);
        // trigger is used and not setChecked, because only trigger emits triggered, and
        // ToolTriggered is what empties tool.addTag.
        connect(canvas, &DesignCanvas::ObjectAdded, this, [this] { tools.first()->trigger(); });
        scroll->setWidget(canvas);
        scroll->setBackgroundRole(QPalette::Dark);
        canvases << canvas;
        tabs->addTab(scroll, document.Root().children.at(page).Attribute(u"Name", QStringLiteral("Page")));
    }
    previewTab = new QWidget(tabs);
    previewTab->setLayout(new QVBoxLayout);
    previewTab->layout()->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(previewTab, QStringLiteral("预览"));
}

// A template read again may have other pages.
void ReportDesigner::RebuildPages()
{
    // Deleting and adding tabs changes the current index. Without the blocker TabsCurrentChanged
    // would run halfway, when previewTab may already be deleted.
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0) delete tabs->widget(0);
    // The canvases were deleted with their tabs, so these pointers must go before BuildPages
    // appends the new ones.
    canvases.clear();
    BuildPages();
}

// Returns null for the preview tab and for -1, since value gives a default for an index out of
// range.
DesignCanvas *ReportDesigner::Canvas(int tab) const
{
    return canvases.value(tab);
}

// Gives the page's index in the document, not the tab index, or -1 while the preview is in front.
int ReportDesigner::CurrentPage() const
{
    const DesignCanvas *canvas = Canvas(tabs->currentIndex());
    return canvas ? canvas->Page() : -1;
}

// The page of the selection comes to the front.
void ReportDesigner::ShowSelectedPage()
{
    const QList<ItemPath> &selection = document.Selection();
    if (!selection.isEmpty())
        for (int i = 0; i < canvases.size(); ++i)
            if (canvases.at(i)->Page() == selection.first().page && tabs->currentIndex() != i) tabs->setCurrentIndex(i);
}

void ReportDesigner::FieldListFieldChosen(const QString &dataSet, const QString &field)
{
    // The typed text belongs to the present selection, so it is written before the new field is
    // inserted.
    properties->CommitText();
    DesignEdits::InsertField(document, dataSet, field);
}

void ReportDesigner::TabsCurrentChanged(int index)
{
    if (tabs->widget(index) != previewTab) return;
    properties->CommitText();
    // The template as it stands now, with the registered data.
    delete previewTab->findChild<ReportPreview *>(QString(), Qt::FindDirectChildrenOnly);
    previewed = Prepare(document.Typed(), dataSets);
    auto *preview = new ReportPreview(previewed, services.showError, previewTab);
    // Makes the preview an embedded child and not a window of its own. Changing the flags hides
    // the widget, hence the show call below.
    preview->setWindowFlags(Qt::Widget);
    previewTab->layout()->addWidget(preview);
    preview->show();
}

// Turns "150%" into 1.5; the canvases are then refreshed to take up the new zoom.
void ReportDesigner::EcbZoomChange(const QString &percent)
{
    tool.zoom = QString(percent).remove(u'%').toDouble() / 100;
    for (DesignCanvas *c : canvases) c->Refresh();
}

void ReportDesigner::ToolTriggered(QAction *chosen)
{
    tool.addTag = chosen->data().toString();
}

// Does nothing while the preview is in front, as there is no page to take the band.
void ReportDesigner::BtnAddBandClick(const QString &tag)
{
    const int page = CurrentPage();
    if (page >= 0) DesignEdits::AddBand(document, page, tag);
}

void ReportDesigner::BtnCutClick()
{
    BtnCopyClick();
    DesignEdits::DeleteSelection(document);
}

void ReportDesigner::BtnCopyClick()
{
    // With nothing to copy, the earlier content stays. This is the designer's own list, not the
    // system clipboard.
    if (const QList<Element> copies = DesignEdits::CopySelection(document); !copies.isEmpty()) clipboard = copies;
}

void ReportDesigner::BtnPasteClick()
{
    DesignEdits::Paste(document, clipboard);
}

void ReportDesigner::BtnDeleteClick()
{
    DesignEdits::DeleteSelection(document);
}

// Both values go into one arg call, so a "%2" inside a file name is not taken for a placeholder. A
// modified file reads "bill.fr3 *".
void ReportDesigner::UpdateTitle()
{
    setWindowTitle(QStringLiteral("报表设计 - %1%2").arg(document.FileName(), document.IsModified() ? QStringLiteral(" *") : QString()));
}

bool ReportDesigner::SaveTo(const QString &file)
{
    try {
        document.SaveAs(file);
    } catch (const ReportError &e) {
        services.showError(e.text);
        return false;
    }
    // Needed besides cleanChanged: saving an unmodified document under a new name changes the
    // title but not the clean state.
    UpdateTitle();
    return true;
}

// False means not saved, whether the user declined or writing failed; MayClose relies on this to
// keep the designer open.
bool ReportDesigner::Save()
{
    return MayOverwrite() && SaveTo(document.FileName());
}

bool ReportDesigner::SaveAs()
{
    const QString file = services.chooseSaveFile(document.FileName());
    // An empty name means the user cancelled the file dialog.
    return !file.isEmpty() && SaveTo(file);
}

bool ReportDesigner::MayOverwrite()
{
    if (!document.ChangedOnDisk()) return true;
    document.TellChangeOnDisk(); // coming back from this box is no reason to tell it again
    // The values follow the order of the buttons in the list below. An answer outside the first
    // two counts as Cancel.
    enum { Overwrite, ReadAgain, Cancel };
    switch (services.askChoice(QStringLiteral("模板“%1”已被其他程序修改，保存将覆盖它。").arg(document.FileName()),
                               {QStringLiteral("覆盖"), QStringLiteral("重新载入"), QStringLiteral("取消")})) {
    case Overwrite: return true;
    // After reloading there is nothing left to save, so the save is dropped; if it came from
    // closing, the designer stays open.
    case ReadAgain: Reload(); return false;
    default: return false;
    }
}

// The file as it is now; a file that cannot be read leaves the template as it is.
void ReportDesigner::Reload()
{
    QStringList names;
    for (const NamedDataSet &d : dataSets) names << d.name;
    try {
        // ReadTemplate runs before document.Reload is entered, so an error while reading skips
        // both the replacement and the rebuilding of the tabs.
        document.Reload(ReadTemplate(document.FileName(), names));
    } catch (const ReportError &e) {
        services.showError(e.text);
        return;
    }
    RebuildPages();
    UpdateTitle();
}

// Told once for each change another program makes, when the user comes back to the designer.
void ReportDesigner::CheckFileOnDisk()
{
    if (!document.UntoldChangeOnDisk()) return;
    // Marked as told before asking, because closing the question box activates this window again
    // and would bring a second question.
    document.TellChangeOnDisk();
    const int choice = services.askChoice(QStringLiteral("模板“%1”已被其他程序修改，是否重新载入？").arg(document.FileName()),
                                          {QStringLiteral("重新载入"), QStringLiteral("保留本窗口的内容")});
    if (choice == 0) Reload();
    else document.KeepChangeOnDisk();
}

void ReportDesigner::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain leads
    // to a check.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) CheckFileOnDisk();
}

// Unsaved changes: saved, dropped or kept open, as the user chooses; a save that fails keeps the designer open.
bool ReportDesigner::MayClose()
{
    // Must come before IsModified, or a text still in the edit would be lost without a question.
    properties->CommitText();
    if (!document.IsModified()) return true;
    enum { SaveChanges, DropChanges, Cancel };
    switch (services.askChoice(QStringLiteral("模板“%1”已修改，是否保存？").arg(document.FileName()),
                               {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")})) {
    case SaveChanges: return Save();
    case DropChanges: return true;
    default: return false;
    }
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (MayClose()) {
        event->accept();
        // The base version is named on purpose: this class's reject calls close, which would lead
        // back here.
        QDialog::reject();
    } else {
        event->ignore();
    }
}

// Sends Esc through closeEvent too, so it asks about unsaved changes like the close button does.
void ReportDesigner::reject()
{
    close();
}

}
