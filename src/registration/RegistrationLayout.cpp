// Layout of the registration window: tool bar, pages, patient group,
// checklist, antibiotics, diagnosis and history rows; the second page is a widget of its own.
#include "registration/ChecklistNavigation.h"
#include "registration/DiagnosisLookup.h"
#include "controls/ExpandComboBox.h"
#include "registration/FoodSpecimenPage.h"
#include "registration/FormLayout.h"
#include "controls/InputEditBDE.h"
#include "registration/SymptomChecklist.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolButtonWidth = 55;
constexpr int kToolButtonHeight = 35;

}

using namespace FormLayout;

// The order of the steps is fixed by what each one needs: the second page is given tlb1, so the
// tool bar is built before the pages; the tab order, the handlers and the starting states need
// widgets that exist, so they come last.
TFrmYS_SYXJBDJ::TFrmYS_SYXJBDJ(QWidget *parent) : TfrmRootModel(parent)
{
    setObjectName(QStringLiteral("FrmYS_SYXJBDJ"));
    setWindowTitle(QStringLiteral("食源性疾病登记"));
    resize(1105, 766);
    move(0, 0);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(2);
    BuildToolBar();
    main->addWidget(tlb1);
    BuildPages();
    main->addWidget(PageControl1, 1);
    FixControlHeights(this);
    SetEntryOrder();
    ConnectHandlers();
    SetUpAssistance();
    // The enabling rules hold before any loading: a visit with no row to load shows them too.
    LoadDependentStates();
    // No click has happened yet, so the handler is called directly to bring the window in line
    // with the starting state of ChbSWRQ.
    ChbSWRQClick();
}

TFrmYS_SYXJBDJ::~TFrmYS_SYXJBDJ() = default;

void TFrmYS_SYXJBDJ::BuildToolBar()
{
    tlb1 = named(new QToolBar(this), "tlb1");
    tlb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button is created without a parent; QToolBar::addWidget takes it over and from then on
    // owns it. The returned pointer only lets the caller keep it in a member.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = named(new QToolButton, name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setFixedSize(kToolButtonWidth, kToolButtonHeight);
        tlb1->addWidget(b);
        return b;
    };
    BtnAdd = button("BtnAdd", QStringLiteral("新增"));
    BtnEdit = button("BtnEdit", QStringLiteral("修改(&E)"));
    BtnSave = button("BtnSave", QStringLiteral("保存(&S)"));
    Btnprint = button("Btnprint", QStringLiteral("打印(&P)"));
    BtnCancel = button("BtnCancel", QStringLiteral("取消(&C)"));
    BtnRefresh = button("BtnRefresh", QStringLiteral("刷新(&R)"));
    BtnNext = button("BtnNext", QStringLiteral("下一个"));
    BtnExit = button("BtnExit", QStringLiteral("关闭(&X)"));
    // QToolBar wraps each widget in an action; hiding that action hides the button.
    for (QAction *a : tlb1->actions())
        if (tlb1->widgetForAction(a) == BtnAdd || tlb1->widgetForAction(a) == BtnNext) a->setVisible(false);
}

void TFrmYS_SYXJBDJ::BuildPages()
{
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    // The page receives tlb1 here, so BuildToolBar must have run before; otherwise it would be
    // handed a pointer that is not set.
    TabSheet2 = new FoodSpecimenPage(RegistrationId, tlb1, this);
    PageControl1->addTab(TabSheet1, QStringLiteral("症状"));
    PageControl1->addTab(TabSheet2, QStringLiteral("食品及标本信息"));

    auto *sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    Panel1 = named(new QWidget, "Panel1");
    sheet->addWidget(Panel1);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(2, 0, 2, 0);
    panel->setSpacing(0);
    // The patient group is built as a whole before it is placed, so its position on the page
    // depends only on the addWidget call that follows.
    BuildPatientGroup();
    panel->addWidget(GroupBox1);
    BuildChecklist(Panel1);
    // Must follow BuildChecklist, which creates Panel9 and Panel15; this call moves both into the
    // diagnosis and history rows.
    BuildTreatmentRows(Panel1);
    // Takes up the spare height at the bottom, so the groups stay together at the top when the
    // window grows.
    panel->addStretch(1);
}

// Builds the group row by row. The rows that end in a stretch keep their fields to the left, and
// fields that are not for typing are disabled or hidden here, not left out, so code that uses
// their members still finds them.
void TFrmYS_SYXJBDJ::BuildPatientGroup()
{
    GroupBox1 = groupBox("GroupBox1", QStringLiteral("患者基本信息"));
    QVBoxLayout *g = vbox(GroupBox1);
    g->setSpacing(2);

    QHBoxLayout *r1 = row(g);
    label(r1, QStringLiteral("病例编号"));
    EditKPH = lineEdit(r1, "EditKPH", 150);
    chkCZ = named(new QCheckBox(QStringLiteral("初诊")), "chkCZ");
    chkFZ = named(new QCheckBox(QStringLiteral("复诊")), "chkFZ");
    r1->addWidget(chkCZ);
    r1->addWidget(chkFZ);
    EditDJID = lineEdit(r1, "EditDJID", 60);
    label(r1, QStringLiteral("住院号"))->setVisible(false);
    EditZYH = lineEdit(r1, "EditZYH", 80);
    Edt_ZJTDBH = lineEdit(r1, "Edt_ZJTDBH", 80);
    BtnSJ = named(new QToolButton, "BtnSJ");
    BtnSJ->setText(QStringLiteral("设计"));
    r1->addWidget(BtnSJ);
    // The casts give the braced list one element type, which the loop needs because it mixes edits
    // with a button. A widget hidden explicitly like this stays hidden when its parent is shown.
    for (QWidget *hidden : {static_cast<QWidget *>(EditDJID), static_cast<QWidget *>(EditZYH),
                            static_cast<QWidget *>(Edt_ZJTDBH), static_cast<QWidget *>(BtnSJ)})
        hidden->setVisible(false);
    r1->addStretch(1);

    QHBoxLayout *r2 = row(g);
    Label1 = label(r2, QStringLiteral("门诊号*"));
    Label1->setObjectName(QStringLiteral("Label1"));
    EditMZH = lineEdit(r2, "EditMZH", 150);
    label(r2, QStringLiteral("姓  名*"));
    EditHZXM = lineEdit(r2, "EditHZXM", 120);
    label(r2, QStringLiteral("性别"));
    EditXB = lineEdit(r2, "EditXB", 50);
    r2->addStretch(1);

    QHBoxLayout *r3 = row(g);
    label(r3, QStringLiteral("身 份 证"));
    EditSFZH = lineEdit(r3, "EditSFZH", 190);
    label(r3, QStringLiteral("出生日期"));
    DtpCSRQ = datePicker(r3, "DtpCSRQ");
    label(r3, QStringLiteral("（年龄"));
    edtBRNL = lineEdit(r3, "edtBRNL", 60);
    edtBRNL->setReadOnly(true);
    edtBRNL->setFocusPolicy(Qt::ClickFocus); // Enter and Tab pass what cannot be typed into
    label(r3, QStringLiteral(")"));
    label(r3, QStringLiteral("监护人"));
    EditJHRXM = lineEdit(r3, "EditJHRXM", 110);
    r3->addStretch(1);

    QHBoxLayout *r4 = row(g);
    label(r4, QStringLiteral("单    位"));
    EditDWMC = lineEdit(r4, "EditDWMC", 260);
    label(r4, QStringLiteral("联系方式*"));
    EditLXDH = lineEdit(r4, "EditLXDH", 140);
    label(r4, QStringLiteral("病人属于*"));
    EcbBRSY = combo(r4, "EcbBRSY", 140, false);
    // The shown text and the stored value of each pair are the same string, so a choice is kept as
    // its wording and not as a code.
    for (const char *belongs : {"本县区", "本市其他县区", "本省其他城市", "外省", "港澳台", "外籍"})
        EcbBRSY->AddPair(QString::fromUtf8(belongs), QString::fromUtf8(belongs));
    r4->addStretch(1);

    QHBoxLayout *r5 = row(g);
    label(r5, QStringLiteral("现住地址*"));
    // The four address combos start empty here. Choosing a province refills the cities through
    // EcbShengChange, and the city and county handlers do the same for the level below them.
    EcbSheng = combo(r5, "EcbSheng", 130, true);
    label(r5, QStringLiteral("省"));
    EcbShi = combo(r5, "EcbShi", 120, true);
    label(r5, QStringLiteral("市"));
    EcbXian = combo(r5, "EcbXian", 120, true);
    label(r5, QStringLiteral("区/县"));
    EcbXiang = combo(r5, "EcbXiang", 130, true);
    label(r5, QStringLiteral("乡镇"));
    label(r5, QStringLiteral("详细地址"));
    EditBRJTDZ = lineEdit(r5, "EditBRJTDZ", 0);
    // This row has no closing stretch, unlike the others of the group, so the spare width is free
    // for the detailed address, which never gets narrower than 200 pixels.
    EditBRJTDZ->setMinimumWidth(200);

    QHBoxLayout *r6 = row(g);
    label(r6, QStringLiteral("患者职业*"));
    EcbZY = combo(r6, "EcbZY", 140, true);
    label(r6, QStringLiteral("发病时间*"));
    dtpFBRQ = datePicker(r6, "dtpFBRQ");
    dtpFBSJ = timePicker(r6, "dtpFBSJ");
    r6->addStretch(1);

    QHBoxLayout *r7 = row(g);
    label(r7, QStringLiteral("就诊时间*"));
    DtpJZRQ = datePicker(r7, "DtpJZRQ");
    DtpJZSJ = timePicker(r7, "DtpJZSJ");
    // The visit's date and time come from the host, whatever else the opening reaches.
    DtpJZRQ->setEnabled(false);
    DtpJZSJ->setEnabled(false);
    ChbSWRQ = named(new QCheckBox(QStringLiteral("死亡时间")), "ChbSWRQ");
    r7->addWidget(ChbSWRQ);
    DtpSWRQ = datePicker(r7, "DtpSWRQ");
    DtpSWSJ = timePicker(r7, "DtpSWSJ");
    r7->addStretch(1);

    // Name, sex, outpatient number and card number come from the record, never from typing.
    for (QLineEdit *e : {EditKPH, EditMZH, EditHZXM, EditXB}) e->setEnabled(false);
}

// Turns the tables of SymptomChecklist into widgets: first the visible groups, then the hidden
// choices, then the diagnosis and history holders, and last the lookup of the dependent edits by
// name. The lookup has to be last because it finds only what already belongs to the window.
void TFrmYS_SYXJBDJ::BuildChecklist(QWidget *page)
{
    using namespace SymptomChecklist;
    // Makes one row for each line of item numbers. Directly after its check box an item gets its
    // sub-kind combo, if it has one, and then its dependent edit, so the controls read as one
    // phrase on the screen.
    auto addItems = [this](QGroupBox *box, const Group &group) {
        QVBoxLayout *v = vbox(box);
        for (const std::vector<int> &line : group.lines) {
            QHBoxLayout *r = row(v);
            for (int n : line) {
                auto *check = new QCheckBox(Caption(n));
                check->setObjectName(ControlName(n));
                // ControlName mixes upper and lower case, so the key is lowered: item 48 is named
                // "CHk48" but filed under "chk48". Lookups in items must use the lower-case form.
                items.insert(ControlName(n).toLower(), check);
                r->addWidget(check);
                // The item is still created and registered in items, so code that goes through the
                // items finds it; it is just not shown.
                if (n == kNeverVisible) check->setVisible(false);
                if (n == kStool) {
                    EditFXXZBX = combo(r, "EditFXXZBX", 100, true);
                    // The combo is filled in the order of StoolChoices, so a combo index is also
                    // an index into that list: index 0 is item 32 and index 8 is the unnumbered
                    // choice.
                    for (const HiddenChoice &c : StoolChoices()) EditFXXZBX->addItem(QString::fromUtf8(c.kind));
                    // Starts with no kind chosen; without this the first kind could look like an
                    // entry somebody made.
                    EditFXXZBX->SetItemIndex(-1);
                } else if (n == kPupil) {
                    EditTKYCBX = combo(r, "EditTKYCBX", 80, true);
                    // Works like the stool combo, with the order of PupilChoices: index 1 stands
                    // for item 70.
                    for (const HiddenChoice &c : PupilChoices()) EditTKYCBX->addItem(QString::fromUtf8(c.kind));
                    EditTKYCBX->SetItemIndex(-1);
                }
                // The edit's object name comes from the table, and the lookups at the end of
                // BuildChecklist rely on it. Item 1, for example, gets "EditWD", 70 pixels wide,
                // followed by "℃".
                for (const DependentEdit &d : DependentEdits()) {
                    if (d.item != n) continue;
                    lineEdit(r, d.edit, n == 89 || n == 97 ? 160 : 70);
                    // Tests the first character: an empty unit, as for item 23, adds no label.
                    if (*d.unit) label(r, QString::fromUtf8(d.unit));
                }
            }
            r->addStretch(1);
        }
    };
    // Creates the stored choices behind a combo as hidden radio buttons. They belong to the box
    // but are in no layout, so they take no space.
    auto addHidden = [this](QGroupBox *box, const std::vector<HiddenChoice> &choices) {
        for (const HiddenChoice &c : choices) {
            // A numbered choice takes its text from Caption, which can differ from the combo's:
            // item 27 reads "其他)" here and "其他" in the combo. The two should therefore be matched
            // by position or by kind, not by this text.
            auto *radio = new QRadioButton(c.item ? Caption(c.item) : QString::fromUtf8(c.kind), box);
            radio->setObjectName(c.item ? ControlName(c.item) : QStringLiteral("ChkXHXTXB"));
            radio->setAutoExclusive(false); // the set may be all clear
            radio->setVisible(false);
            items.insert(radio->objectName().toLower(), radio);
        }
    };

    auto *panel = vbox(page);
    // Filled in the order of SymptomGroups, and the fixed indices below depend on it: 1 is the
    // digestive group, 5 the nervous system and 6 the skin. Reordering or removing a group there
    // means changing the indices here.
    std::vector<QGroupBox *> boxes;
    for (const Group &group : SymptomGroups()) {
        QGroupBox *box = groupBox(group.objectName, QString::fromUtf8(group.caption));
        addItems(box, group);
        boxes.push_back(box);
    }
    // The hidden choices go into the box that holds their main item: item 30 is in boxes[1] and
    // item 68 in boxes[5].
    addHidden(boxes[1], StoolChoices());
    addHidden(boxes[5], PupilChoices());
    // Needs the addHidden call for the stool choices first; before that the key is absent and
    // value() gives a null pointer.
    ChkXHXTXB = items.value(QStringLiteral("chkxhxtxb"));
    panel->addWidget(boxes[0]);
    panel->addWidget(boxes[1]);
    auto *sideBySide = new QHBoxLayout;
    sideBySide->setSpacing(2);
    // Puts the three small groups, GroupBox4 to GroupBox6, next to each other to save height.
    for (int i = 2; i <= 4; ++i) sideBySide->addWidget(boxes[size_t(i)]);
    panel->addLayout(sideBySide);
    panel->addWidget(boxes[5]);
    panel->addWidget(boxes[6]);

    // Parented now so that their edits are found below; the diagnosis and history rows place them.
    Panel9 = named(new QWidget(page), "Panel9");
    Panel15 = named(new QWidget(page), "Panel15");
    // Taking the addresses is sound because both groups are function-local statics that live until
    // the program ends.
    for (auto [widget, group] : {std::pair{Panel9, &DiagnosisGroup()}, std::pair{Panel15, &HistoryGroup()}}) {
        auto *box = groupBox("", QString()); // a frameless holder: the row's label names it
        box->setFlat(true);
        addItems(box, *group);
        auto *l = new QVBoxLayout(widget);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(box);
    }

    // findChild searches the whole widget tree below the window and gives null for an unknown
    // name, so these names must match those in DependentEdits exactly.
    auto edit = [this](const char *name) { return findChild<QLineEdit *>(QLatin1StringView(name)); };
    EditWD = edit("EditWD");
    EditOTCS = edit("EditOTCS");
    EditFXCS = edit("EditFXCS");
    EditQTZZ = edit("EditQTZZ");
    EditQTXH = edit("EditQTXH");
    EditQTHX = edit("EditQTHX");
    EditQTXN = edit("EditQTXN");
    EditQTMN = edit("EditQTMN");
    EditQTSJ = edit("EditQTSJ");
    EditQTPFZZ = edit("EditQTPFZZ");
    EditQTCBZD = edit("EditQTCBZD");
    EditQTBS = edit("EditQTBS");
}

// Adds the antibiotics, diagnosis and history strips below the checklist. It fills the two
// holders' places with Panel9 and Panel15, which must exist by now.
void TFrmYS_SYXJBDJ::BuildTreatmentRows(QWidget *page)
{
    auto *panel = vbox(page);
    // Returns the layout because the callers add to it; they get the strip itself back through
    // parentWidget().
    auto strip = [panel](const char *name) {
        auto *w = named(new QWidget, name);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(6, 0, 6, 0);
        h->setSpacing(4);
        panel->addWidget(w);
        return h;
    };

    QHBoxLayout *antibiotics = strip("Panel10");
    Panel10 = antibiotics->parentWidget();
    label(antibiotics, QStringLiteral("就诊前是否使用抗生素*："));
    ExpComZQSYKSS = combo(antibiotics, "ExpComZQSYKSS", 70, false);
    // The combo shows "是" or "否", while the value paired with it is "Y" or "N".
    ExpComZQSYKSS->AddPair(QStringLiteral("是"), QStringLiteral("Y"));
    ExpComZQSYKSS->AddPair(QStringLiteral("否"), QStringLiteral("N"));
    EditKSSMC = lineEdit(antibiotics, "EditKSSMC", 260);
    antibiotics->addStretch(1);

    QHBoxLayout *diagnosis = strip("Panel3");
    Panel3 = diagnosis->parentWidget();
    // The checks beside the label take two lines, so it is aligned to the top to stand level with
    // the first.
    label(diagnosis, QStringLiteral("初步诊断*"))->setAlignment(Qt::AlignTop);
    Panel12 = named(new QWidget, "Panel12");
    auto *lookup = new QHBoxLayout(Panel12);
    lookup->setContentsMargins(0, 0, 0, 0);
    EdtJBMC = named(new TInputEditBDE, "EdtJBMC", 360);
    QFont font = EdtJBMC->font();
    // font() gives a copy, so the changed size has no effect until setFont hands it back.
    font.setPixelSize(15);
    EdtJBMC->setFont(font);
    ConfigureDiagnosisLookup(*EdtJBMC);
    lookup->addWidget(EdtJBMC);
    lookup->addStretch(1);
    diagnosis->addWidget(Panel12, 1);
    // Both halves have stretch 1 and share the width equally. Adding Panel9 also moves it from its
    // temporary parent into this strip.
    diagnosis->addWidget(Panel9, 1);

    QHBoxLayout *history = strip("Panel8");
    Panel8 = history->parentWidget();
    label(history, QStringLiteral("既往病史"))->setAlignment(Qt::AlignTop);
    Panel14 = named(new QWidget, "Panel14");
    auto *memo = new QHBoxLayout(Panel14);
    memo->setContentsMargins(0, 0, 0, 0);
    MemoBS = named(new QPlainTextEdit, "MemoBS");
    // A plain text edit would otherwise claim much more height and push the rows above together.
    MemoBS->setFixedHeight(44);
    memo->addWidget(MemoBS);
    history->addWidget(Panel14, 1);
    history->addWidget(Panel15, 1);
}

// The order in which Enter moves on through the patient group.
void TFrmYS_SYXJBDJ::SetEntryOrder()
{
    // Each call links one widget to the next, so n widgets need n - 1 calls; a list with fewer
    // than two entries links nothing.
    const QList<QWidget *> order = PatientEntryOrder();
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
