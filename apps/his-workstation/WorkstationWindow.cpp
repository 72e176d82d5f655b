/*
 * Shows recent visits with their diagnoses and calls the plug-in for the selected one. The
 * constructor builds the widgets first and then loads doctors and visits into them. Selecting a
 * row runs LoadDiagnoses; the buttons that act on a visit take it from CurrentVisit at the moment
 * of the click. The visits and codes lists run parallel to the rows of the visit grid and the
 * entries of the code box, so one index serves both. Errors from VisitRecords are caught at each
 * call and shown by ShowFailure.
 */
#include "WorkstationWindow.h"
#include "DoctorComboBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Counts outpatient and inpatient visits together.
constexpr int kRecentVisits = 300;
constexpr int kCodeMatches = 30;

QTableWidget *grid(const QStringList &headings)
{
    auto *g = new QTableWidget(0, int(headings.size()));
    g->setHorizontalHeaderLabels(headings);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false); // Tab leaves the list; the arrows walk it
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The table owns the items it is given and deletes those they replace. The row must already exist,
// so callers set the row count first.
void setRow(QTableWidget *g, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c) g->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// Turns 20240305 into 2024.03.05; text of another length is shown as stored.
QString displayDate(const QString &stored)
{
    return stored.size() == 8 ? stored.left(4) + u'.' + stored.mid(4, 2) + u'.' + stored.right(2) : stored;
}

}

WorkstationWindow::WorkstationWindow(const QSqlDatabase &database, CorvanePlugin &corvane, int operatorId, QWidget *parent)
    : QMainWindow(parent), db(database), plugin(corvane)
{
    setWindowTitle(QStringLiteral("医生工作站 — 食源性疾病监测演示"));
    resize(1180, 720);
    // The plug-in gets this struct by address, so it is a member that lives as long as the window.
    // The window pointer travels with ReportFailure because a plain function pointer carries no
    // object.
    hostApplication = {sizeof(CorvaneHostApplication), this, this, nullptr, &WorkstationWindow::ReportFailure};
    BuildToolBar();
    BuildCentre();
    // Both loads fill widgets made by the two Build methods, so they cannot move above them.
    LoadOperators(operatorId);
    LoadVisits();
    gridVisits->setFocus();
    statusBar()->showMessage(QStringLiteral("插件: %1    数据库: %2").arg(plugin.FileName(), db.databaseName()));
}

void WorkstationWindow::BuildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("操作"));
    bar->setMovable(false);
    bar->addWidget(new QLabel(QStringLiteral(" 当前医生: ")));
    cmbOperator = new DoctorComboBox;
    cmbOperator->setMinimumWidth(140);
    cmbOperator->setToolTip(QStringLiteral("打开列表 (Alt+↓) 选择当前医生"));
    cmbOperator->ConfirmSwitch = [this](const QString &doctor) { return ConfirmDoctorSwitch(doctor); };
    bar->addWidget(cmbOperator);
    bar->addSeparator();
    // Makes one tool button whose caption and tip name its key, such as 检查就诊 (F2), and sets that
    // same key as the shortcut, so text and key cannot drift apart.
    auto action = [this, bar](const QString &caption, const QString &tip, Qt::Key key, void (WorkstationWindow::*slot)()) {
        const QString keyName = QKeySequence(key).toString(QKeySequence::NativeText);
        QAction *a = bar->addAction(QStringLiteral("%1 (%2)").arg(caption, keyName), this, slot);
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keyName));
    };
    action(QStringLiteral("检查就诊"), QStringLiteral("检查所选就诊是否有待登记的食源性疾病诊断"), Qt::Key_F2, &WorkstationWindow::BtnCheckClick);
    action(QStringLiteral("食源性疾病登记"), QStringLiteral("为所选就诊登记食源性疾病病例"), Qt::Key_F3, &WorkstationWindow::BtnRegisterClick);
    action(QStringLiteral("登记病例查询"), QStringLiteral("查询已登记和待登记的病例"), Qt::Key_F4, &WorkstationWindow::BtnQueryClick);
    bar->addSeparator();
    action(QStringLiteral("刷新"), QStringLiteral("重新读取就诊列表"), Qt::Key_F5, &WorkstationWindow::BtnRefreshClick);
}

void WorkstationWindow::BuildCentre()
{
    gridVisits = grid({QStringLiteral("类型"), QStringLiteral("就诊ID"), QStringLiteral("门诊号/住院号"), QStringLiteral("姓名"),
                       QStringLiteral("性别"), QStringLiteral("就诊日期"), QStringLiteral("时间"), QStringLiteral("科室"),
                       QStringLiteral("医生")});
    // Connected while the grid is still empty, so LoadDiagnoses does not run before lblVisit and
    // gridDiagnoses exist.
    connect(gridVisits, &QTableWidget::itemSelectionChanged, this, &WorkstationWindow::LoadDiagnoses);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lblVisit = new QLabel;
    lowerLayout->addWidget(lblVisit);
    gridDiagnoses = grid({QStringLiteral("诊断码"), QStringLiteral("诊断名称")});
    lowerLayout->addWidget(gridDiagnoses);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(QStringLiteral("诊断检索（拼音首码/编码/名称）:")));
    editCodeSearch = new QLineEdit;
    editCodeSearch->setPlaceholderText(QStringLiteral("如 xjx、A05、食物中毒"));
    // textEdited fires for the user's typing, not when a program sets the text.
    connect(editCodeSearch, &QLineEdit::textEdited, this, &WorkstationWindow::EditCodeSearchChange);
    addRow->addWidget(editCodeSearch);
    cmbCodes = new QComboBox;
    cmbCodes->setMinimumWidth(320);
    addRow->addWidget(cmbCodes, 1);
    auto *btnAdd = new QPushButton(QStringLiteral("添加诊断"));
    connect(btnAdd, &QPushButton::clicked, this, &WorkstationWindow::BtnAddDiagnosisClick);
    addRow->addWidget(btnAdd);
    lowerLayout->addLayout(addRow);

    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(gridVisits);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setCentralWidget(split);
}

void WorkstationWindow::LoadOperators(int operatorId)
{
    try {
        for (const DoctorRow &d : VisitRecords::Doctors(db)) cmbOperator->addItem(d.name, d.id);
    } catch (const std::exception &e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
    // Comes after the filling, as SelectDoctor searches the items. An id not found leaves the
    // first doctor, on which the box settled when it was filled; with no doctors at all, DoctorId
    // gives 0.
    cmbOperator->SelectDoctor(operatorId);
}

// A visit is open on the station: the doctor who registers for it must not change unnoticed.
bool WorkstationWindow::ConfirmDoctorSwitch(const QString &doctor)
{
    const VisitRow *v = CurrentVisit();
    // Without a selected visit there is nothing to mix up, so no question is asked.
    if (!v) return true;
    return QMessageBox::question(this, QStringLiteral("医生工作站"),
                                 QStringLiteral("已选中 %1 的就诊。确定把当前医生切换为 %2 吗？").arg(v->patient, doctor))
        == QMessageBox::Yes;
}

void WorkstationWindow::LoadVisits()
{
    try {
        visits = VisitRecords::RecentVisits(db, kRecentVisits);
    } catch (const std::exception &e) {
        // Drops the earlier rows, which a failed read would otherwise leave in the list.
        visits.clear();
        ShowFailure(QString::fromUtf8(e.what()));
    }
    gridVisits->setRowCount(int(visits.size()));
    for (int r = 0; r < visits.size(); ++r) {
        const VisitRow &v = visits.at(r);
        setRow(gridVisits, r, {v.kind == 0 ? QStringLiteral("门诊") : QStringLiteral("住院"), QString::number(v.visitId), v.number,
                               v.patient, v.sex, displayDate(v.date), v.time, v.department, v.doctor});
    }
    gridVisits->resizeColumnsToContents();
    // A change of selection here brings up the diagnoses through itemSelectionChanged.
    if (!visits.isEmpty()) gridVisits->selectRow(0);
}

// Gives a pointer into visits, or null when no row is current. It must not be used after
// LoadVisits has replaced the list.
const VisitRow *WorkstationWindow::CurrentVisit() const
{
    const int row = gridVisits->currentRow();
    return row >= 0 && row < visits.size() ? &visits.at(row) : nullptr;
}

int WorkstationWindow::CurrentOperator() const
{
    return cmbOperator->DoctorId();
}

void WorkstationWindow::LoadDiagnoses()
{
    // Emptied first, so that with no visit or a failed read the former visit's diagnoses do not
    // stay on show.
    gridDiagnoses->setRowCount(0);
    const VisitRow *v = CurrentVisit();
    lblVisit->setText(v ? QStringLiteral("%1 %2 %3 的诊断:").arg(v->patient, v->kind == 0 ? QStringLiteral("门诊") : QStringLiteral("住院"), displayDate(v->date))
                        : QString());
    if (!v) return;
    try {
        const QList<DiagnosisRow> rows = VisitRecords::Diagnoses(db, *v);
        gridDiagnoses->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) setRow(gridDiagnoses, r, {rows.at(r).code, rows.at(r).name});
    } catch (const std::exception &e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
}

void WorkstationWindow::BtnCheckClick()
{
    const VisitRow *v = CurrentVisit();
    if (!v) return;
    // A copy, because the pointer would not survive a reload of visits while the plug-in or the
    // question box is open.
    const VisitRow visit = *v;
    if (!plugin.CheckSYJB(double(visit.visitId), visit.kind, &db, &hostApplication)) {
        statusBar()->showMessage(QStringLiteral("%1: 无待登记的食源性疾病诊断").arg(visit.patient), 8000);
        return;
    }
    const auto answer = QMessageBox::question(this, QStringLiteral("食源性疾病监测"),
                                              QStringLiteral("%1 的本次就诊有食源性疾病诊断尚未登记，现在登记吗？").arg(visit.patient));
    if (answer == QMessageBox::Yes) BtnRegisterClick();
}

void WorkstationWindow::BtnRegisterClick()
{
    const VisitRow *v = CurrentVisit();
    if (!v) return;
    const VisitRow visit = *v;
    plugin.RegSYJB(double(visit.visitId), visit.kind, &db, &hostApplication, 0, CurrentOperator());
    // Read again once the plug-in returns, so the list shows what the database holds now.
    LoadDiagnoses();
}

void WorkstationWindow::BtnQueryClick()
{
    plugin.SYBRXXCX(&db, &hostApplication, -1, 0, CurrentOperator());
}

void WorkstationWindow::BtnRefreshClick()
{
    LoadVisits();
}

void WorkstationWindow::EditCodeSearchChange(const QString &text)
{
    // Box and list are emptied together: BtnAddDiagnosisClick uses the box's index in codes, and
    // after a failed search both are empty.
    cmbCodes->clear();
    codes.clear();
    if (text.trimmed().isEmpty()) return;
    try {
        codes = VisitRecords::SearchCodes(db, text, kCodeMatches);
    } catch (const std::exception &e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
    for (const CodeRow &c : std::as_const(codes))
        cmbCodes->addItem(QStringLiteral("%1  %2%3").arg(c.code, c.name, c.flagged ? QStringLiteral("  【食源性】") : QString()));
}

void WorkstationWindow::BtnAddDiagnosisClick()
{
    const VisitRow *v = CurrentVisit();
    const int at = cmbCodes->currentIndex();
    // The index is -1 while the box is empty.
    if (!v || at < 0 || at >= codes.size()) return;
    try {
        VisitRecords::AddDiagnosis(db, *v, codes.at(at), CurrentOperator());
    } catch (const std::exception &e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
    LoadDiagnoses();
}

void WorkstationWindow::ShowFailure(const QString &message)
{
    QMessageBox::critical(this, QStringLiteral("医生工作站"), message);
}

// Static, to fit the plug-in's callback type. context must be the window pointer put into
// hostApplication, and message is read as UTF-8.
void WorkstationWindow::ReportFailure(void *context, const char *message)
{
    static_cast<WorkstationWindow *>(context)->ShowFailure(QString::fromUtf8(message));
}
