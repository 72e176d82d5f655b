// Layout of the case query window: tool bar, filter panel, the list's page and grid.
#include "casequery/ClusterColumn.h"
#include "casequery/BackgroundRead.h"
#include "casequery/CaseCheckRun.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "casequery/DepartmentLookup.h"
#include "controls/ExpandComboBox.h"
#include "platform/data/GridColumnFilter.h"
#include "controls/InputEditBDE.h"
#include "controls/SongTi.h"
#include "casequery/UnitYS_SYJBBRXX.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolBarHeight = 38;
constexpr int kToolButtonWidth = 55;
constexpr int kToolButtonHeight = 35;
constexpr int kFilterPanelHeight = 41;
constexpr int kDefaultColumnWidth = 80;
constexpr int kClusterColumnWidth = 40;

// Returns the pointer it was given, so a widget can be created, named and stored in one
// expression. A width of 0 leaves the sizing to the layout.
template <typename W>
W *named(W *w, const char *name, int width = 0)
{
    w->setObjectName(QLatin1StringView(name));
    if (width > 0) w->setFixedWidth(width);
    return w;
}

// Each pair is the shown text and the code behind it, such as 未登记 and "0". FormShow finds its
// items by code and selectedCode hands the code on, so items may be reordered, but the code "-1"
// must stay because it stands for no restriction.
TExpandComboBox *pickOnlyCombo(const char *name, std::initializer_list<std::pair<const char *, const char *>> items)
{
    auto *c = named(new TExpandComboBox, name, 70);
    for (const auto &[item, value] : items) c->AddPair(QString::fromUtf8(item), QString::fromUtf8(value));
    return c;
}

// Starts at today's date; FormShow sets both dates again when the window is first shown.
QDateEdit *datePicker(const char *name)
{
    auto *d = named(new QDateEdit(QDate::currentDate()), name, 110);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    return d;
}

// One entry per column: field name, heading, width in pixels, and the texts shown for stored
// codes. The date filters address columns by position, counted from 0: BRCSRQ is 3 and JZRQ00 is
// 7. A column inserted before either of them means changing kBirthDateColumn and kVisitDateColumn
// as well.
QList<DataSetModel::Column> listColumns()
{
    const QHash<QString, QString> visitKinds{{QStringLiteral("0"), QStringLiteral("门诊")}, {QStringLiteral("1"), QStringLiteral("住院")}};
    return {
        {QStringLiteral("MZZYBZ"), QStringLiteral("门诊/住院"), 65, visitKinds},
        {QStringLiteral("HZXM00"), QStringLiteral("姓名"), 65, {}},
        {QStringLiteral("BRXB00"), QStringLiteral("性别"), 40, {}},
        {QStringLiteral("BRCSRQ"), QStringLiteral("出生日期"), kDefaultColumnWidth, {}},
        {QStringLiteral("SFZH00"), QStringLiteral("身份证"), 123, {}},
        {QStringLiteral("ZDMC00"), QStringLiteral("诊断"), 105, {}},
        {QStringLiteral("KPH000"), QStringLiteral("卡片号"), 93, {}},
        {QStringLiteral("JZRQ00"), QStringLiteral("就诊日期"), 84, {}},
        {QStringLiteral("MZH000"), QStringLiteral("门诊号"), 70, {}},
        {QStringLiteral("ZTMC00"), QStringLiteral("状态"), kDefaultColumnWidth, {}},
        {QStringLiteral("YSXM00"), QStringLiteral("医生姓名"), 65, {}},
        {QStringLiteral("JZKSMC"), QStringLiteral("科室"), 70, {}},
    };
}

// Grid columns that hold YYYYMMDD dates, filtered by a range of days.
constexpr int kBirthDateColumn = 3;
constexpr int kVisitDateColumn = 7;

}

// Each Build method creates the widgets that the following addWidget call places, from top to
// bottom. The tab order and the button connections come last because they need those widgets to
// exist. No query runs here; the first showEvent sets the filters' starting values.
TFrmYS_SYJBBRXX::TFrmYS_SYJBBRXX(QWidget *parent) : TfrmRootModel(parent)
{
    setObjectName(QStringLiteral("FrmYS_SYJBBRXX"));
    setWindowTitle(QStringLiteral("食源疾病登记病人查询"));
    resize(1118, 561);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    BuildToolBar();
    main->addWidget(ToolBar1);
    BuildFilterPanel();
    main->addWidget(Panel1);
    BuildGrid();
    // The stretch of 1 gives the page all height left over by the tool bar and the filter panel,
    // both of which are fixed.
    main->addWidget(PageControl1, 1);
    SetTabOrder();
    connect(btnQuery, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::btnQueryClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::BtnEditClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::ToolButton1Click);
    connect(btnFilter, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::btnFilterClick);
    connect(btn_Export, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::btn_ExportClick);
    connect(btnCheck, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::btnCheckClick);
    connect(BtnExit, &QToolButton::clicked, this, &TFrmYS_SYJBBRXX::BtnExitClick);
}

TFrmYS_SYJBBRXX::~TFrmYS_SYJBBRXX() = default;

void TFrmYS_SYJBBRXX::BuildToolBar()
{
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFont(SongTi(12)); // a caption and its accelerator fit under the icon in 55 pixels
    // Appends each button as it is made, so the order of the calls below is the order on the bar.
    // An ampersand in a caption gives the button its Alt key; 导出 and 检查 have none.
    auto button = [this](const char *name, const QString &caption, QStyle::StandardPixmap icon) {
        auto *b = named(new QToolButton, name);
        b->setText(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(kToolButtonWidth, kToolButtonHeight);
        ToolBar1->addWidget(b);
        return b;
    };
    btnQuery = button("btnQuery", QStringLiteral("查询(&Q)"), QStyle::SP_FileDialogContentsView);
    BtnEdit = button("BtnEdit", QStringLiteral("浏览(&B)"), QStyle::SP_FileDialogDetailedView);
    ToolButton1 = button("ToolButton1", QStringLiteral("登记(&P)"), QStyle::SP_FileDialogNewFolder);
    btnFilter = button("btnFilter", QStringLiteral("过滤(&F)"), QStyle::SP_FileDialogListView);
    btn_Export = button("btn_Export", QStringLiteral("导出"), QStyle::SP_DialogSaveButton);
    btnCheck = button("btnCheck", QStringLiteral("检查"), QStyle::SP_MessageBoxWarning);
    BtnExit = button("BtnExit", QStringLiteral("退出(&X)"), QStyle::SP_DialogCloseButton);
}

// Fills the row from left to right in call order. The Tab key follows a different order, which
// SetTabOrder sets.
void TFrmYS_SYJBBRXX::BuildFilterPanel()
{
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(kFilterPanelHeight);
    Panel1->setFont(SongTi(14));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    auto label = [row](const QString &text) { row->addWidget(new QLabel(text)); };

    label(QStringLiteral("门诊/住院"));
    ExpComMZZYBZ = pickOnlyCombo("ExpComMZZYBZ", {{"门诊", "0"}, {"住院", "1"}, {"全部", "-1"}});
    row->addWidget(ExpComMZZYBZ);
    label(QStringLiteral("状态"));
    ExpComZT = pickOnlyCombo("ExpComZT", {{"未登记", "0"}, {"已登记", "1"}, {"全部", "-1"}});
    row->addWidget(ExpComZT);
    label(QStringLiteral("就诊日期"));
    DtpFrom = datePicker("DtpFrom");
    row->addWidget(DtpFrom);
    label(QStringLiteral("--"));
    DtpEnd = datePicker("DtpEnd");
    row->addWidget(DtpEnd);
    // When ticked, SharedFilters restricts the cases to the operator in PluginContext, for the
    // list as well as the export.
    ChkBYS = named(new QCheckBox(QStringLiteral("本医生")), "ChkBYS");
    row->addWidget(ChkBYS);
    label(QStringLiteral("科室"));
    InpEdtKdks = named(new TInputEditBDE, "InpEdtKdks", 120);
    // ChosenDepartment depends on what this lookup leaves in ResultList: at least five values, the
    // first equal to the shown name and the fifth the department's number. A lookup that returns
    // its values in another order would break the department filter.
    ConfigureDepartmentLookup(*InpEdtKdks);
    row->addWidget(InpEdtKdks);
    label(QStringLiteral("门诊号"));
    EditMZH = named(new QLineEdit, "EditMZH", 110);
    row->addWidget(EditMZH);
    // Takes up the spare width, so the filters stay together at the left.
    row->addStretch(1);
}

// The rows pass from queryMBXX through listColumns, clusterColumn and columnFilters to the grid. A
// row number of the grid is therefore not one of the data set: code that needs the other side has
// to map through both proxies, as HasCurrentRow does.
void TFrmYS_SYJBBRXX::BuildGrid()
{
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("食源疾病登记信息"));
    auto *sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->setSpacing(0);
    lblClusters = named(new QLabel, "lblClusters");
    lblClusters->setFont(SongTi(14));
    lblClusters->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 3px 6px; }"));
    // Hidden until ShowFoundClusters has at least one group to report.
    lblClusters->hide();
    sheet->addWidget(lblClusters);
    lblChecking = named(new QLabel(QStringLiteral("正在检查病例，请稍候……")), "lblChecking");
    lblChecking->setFont(SongTi(14));
    lblChecking->setStyleSheet(QStringLiteral("QLabel { padding: 3px 6px; }"));
    // ShowChecking shows and hides this notice, driven by the Busy signal connected below.
    lblChecking->hide();
    sheet->addWidget(lblChecking);
    DBGridEh1 = named(new QTableView, "DBGridEh1");
    DBGridEh1->setFont(SongTi(14));
    DBGridEh1->verticalHeader()->setDefaultSectionSize(20);
    sheet->addWidget(DBGridEh1);

    queryMBXX = new DataSet(this);
    // The leading :: is needed: inside the class the plain name means the member being assigned,
    // which hides the function.
    listColumns = new DataSetModel(queryMBXX, ::listColumns(), this);
    columnFilters = new ColumnFilterProxy(this);
    // Column filters work on the stored values instead of the shown texts, so a visit kind counts
    // as "0" and not as 门诊.
    columnFilters->SetValueRole(DataSetModel::StoredValueRole);
    columnFilters->SetColumnKind(kBirthDateColumn, ColumnKind::Date);
    columnFilters->SetColumnKind(kVisitDateColumn, ColumnKind::Date);
    clusterColumn = new ClusterColumn(listColumns, this);
    clusterSearch = new BackgroundRead("clusters", BackgroundRead::Priority::BelowTheWindow, this);
    caseCheck = new CaseCheckRun(this);
    // Connected once for the window's lifetime, so a check started by 检查 and one started by 导出
    // both show the notice and the busy cursor.
    connect(caseCheck, &CaseCheckRun::Busy, this, &TFrmYS_SYJBBRXX::ShowChecking);
    columnFilters->SetColumnKind(clusterColumn->Column(), ColumnKind::Number);
    columnFilters->setSourceModel(clusterColumn);
    DBGridEh1->setModel(columnFilters);
    // BindGrid is given listColumns, which does not include the cluster column, so that column's
    // width is set separately. This has to follow setModel, since a header without a model has no
    // sections to resize.
    BindGrid(DBGridEh1, listColumns);
    DBGridEh1->setColumnWidth(clusterColumn->Column(), kClusterColumnWidth);
    DbGridEhFilter1 = new GridColumnFilter(DBGridEh1, columnFilters, this);
}

// Entry order of the filters: dates first, then status, own cases, department, kind, number.
void TFrmYS_SYJBBRXX::SetTabOrder()
{
    // Differs from the order on screen, where the visit kind comes first and the dates third.
    QWidget *order[] = {DtpFrom, DtpEnd, ExpComZT, ChkBYS, InpEdtKdks, ExpComMZZYBZ, EditMZH};
    // Links neighbours pairwise, so seven widgets make six links. They have to be set from first
    // to last, as each link builds on the one before.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Over the host's main window when there is one, else in the middle of the screen.
void TFrmYS_SYJBBRXX::CentreOnOwner()
{
    // The parent may be a widget inside a larger window, so its top-level window is the one to
    // centre on.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry() : screen()->availableGeometry();
    // The frame is used, title bar included, because move() places the frame's corner and not that
    // of the contents. A frame of 1118 by 561 centred on (960, 540) gets its top left corner at
    // (402, 260).
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
