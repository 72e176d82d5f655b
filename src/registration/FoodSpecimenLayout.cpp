// Layout of the second page: the food group above the specimen group, each a
// question strip, an edit panel and a read-only grid over its list.
#include "platform/data/DataEdit.h"
#include "platform/data/DataGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "controls/ExpandComboBox.h"
#include "registration/FormLayout.h"
#include "registration/FoodSpecimenPage.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace FormLayout;

namespace {

constexpr int kFirstLabelWidth = 64; // the first control of every line starts at the same place

// The fixed width and right alignment make the captions end at one edge, so the controls behind
// them line up from line to line.
QLabel *lineLabel(QHBoxLayout *r, const QString &text)
{
    QLabel *l = label(r, text);
    l->setFixedWidth(kFirstLabelWidth);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Carries the widgets of one strip back to the builder, which copies the pointers into the page's
// members. It owns nothing; the widgets belong to their Qt parents. The member order is also the
// order of the initializer in questionStrip.
struct QuestionStrip {
    QWidget *holder;
    TExpandComboBox *answer;
    QPushButton *add, *edit, *remove, *save, *cancel, *refresh;
};

// The button is created without a parent; adding it to a layout that is already installed on a
// widget gives it that widget as parent. The object name is set from the caller's text.
QPushButton *button(QHBoxLayout *r, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setFixedWidth(52);
    r->addWidget(b);
    return b;
}

TExpandComboBox *yesNoBox(QHBoxLayout *r, const char *name)
{
    TExpandComboBox *box = combo(r, name, 60, false);
    box->AddPair(QStringLiteral("是"), QStringLiteral("Y"));
    box->AddPair(QStringLiteral("否"), QStringLiteral("N"));
    // The box starts with no answer, so that an unanswered question can be told from 否.
    box->SetItemIndex(-1);
    return box;
}

// The question, its answer box and the group's six buttons, named BtnAdd<suffix> and so on.
QuestionStrip questionStrip(QVBoxLayout *group, const char *name, const QString &question, const char *answerName,
                            const char *suffix)
{
    auto *holder = named(new QWidget, name);
    group->addWidget(holder);
    auto *r = new QHBoxLayout(holder);
    r->setContentsMargins(0, 2, 0, 2);
    r->setSpacing(4);
    label(r, question);
    TExpandComboBox *answer = yesNoBox(r, answerName);
    // Builds the object name from action and suffix: "Add" with "SP" gives BtnAddSP, with "BB"
    // BtnAddBB. This keeps the names of the two groups apart.
    auto b = [r, suffix](const char *action, const char *caption) {
        return button(r, QStringLiteral("Btn%1%2").arg(QLatin1StringView(action), QLatin1StringView(suffix)),
                      QString::fromUtf8(caption));
    };
    // A braced initializer is evaluated from left to right, so the buttons are also added to the
    // row in this order. Moving an entry changes both its place on screen and the member it lands
    // in.
    QuestionStrip strip{holder, answer, b("Add", "增加"), b("Edit", "修改"), b("Delete", "删除"),
                        b("Save", "保存"), b("Cancel", "取消"), b("Refresh", "刷新")};
    // The stretch takes the spare width, which keeps the question, the answer and the buttons
    // together on the left.
    r->addStretch(1);
    return strip;
}

// Creates an empty edit panel with its vertical layout; the caller adds the lines. The controls of
// a row share this one parent, so the group can be handed the whole panel.
QWidget *panel(QVBoxLayout *group, const char *name)
{
    auto *p = named(new QWidget, name);
    auto *v = new QVBoxLayout(p);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    group->addWidget(p);
    return p;
}

QTableView *grid(QVBoxLayout *group, const char *name, DataSetModel *model)
{
    auto *view = named(new QTableView, name);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->setVisible(false);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setStretchLastSection(true);
    // The model is set first, so the view already has its columns when BindGrid receives the two
    // together.
    view->setModel(model);
    BindGrid(view, model);
    // The stretch factor of 1 gives the grid the spare height of the group, while the strip and
    // the panel above it were added without one.
    group->addWidget(view, 1);
    return view;
}

// The last member, the labels, stays empty: the grid then has no replacement texts for the stored
// values. A column that needs them gets them afterwards, as othersIll does.
DataSetModel::Column column(const char *field, const char *title, int width)
{
    return {QLatin1StringView(field), QString::fromUtf8(title), width, {}};
}

}

void FoodSpecimenPage::BuildFoodGroup()
{
    // Build() returns at once when GroupBox9 is set, so this assignment also marks the page as
    // built and a later showing does not create the controls again.
    GroupBox9 = groupBox("GroupBox9", QStringLiteral("食品"));
    QVBoxLayout *group = vbox(GroupBox9);
    group->setSpacing(3);

    const QuestionStrip strip =
        questionStrip(group, "Panel5", QStringLiteral("是否怀疑进食了某些食品后出现以上症状："), "ExpComSFHYSP", "SP");
    Panel5 = strip.holder;
    ExpComSFHYSP = strip.answer;
    // Both lists must name the buttons in the same order. They all have the same type, so a
    // swapped pair would compile and wire, for example, the delete handler to the save button.
    std::tie(BtnAddSP, BtnEditSP, BtnDeleteSP, BtnSaveSP, BtnCancelSP, BtnRefreshSP) =
        std::tie(strip.add, strip.edit, strip.remove, strip.save, strip.cancel, strip.refresh);

    // The panel is added after the strip and before the grid, and that order of calls is the order
    // from top to bottom in the group.
    Panel4 = panel(group, "Panel4");
    QVBoxLayout *lines = vbox(Panel4);
    QHBoxLayout *food = row(lines);
    lineLabel(food, QStringLiteral("食品名称*"));
    DBEditSPMC = lineEdit(food, "DBEditSPMC", 160);
    label(food, QStringLiteral("食品分类"));
    ExpComSPFL = combo(food, "ExpComSPFL", 140, false);
    label(food, QStringLiteral("加工或包装\n方式"));
    ExpComJGBZFS = combo(food, "ExpComJGBZFS", 140, false);
    label(food, QStringLiteral("食品品牌"));
    DBEditSPPP = lineEdit(food, "DBEditSPPP", 150);
    food->addStretch(1);

    QHBoxLayout *maker = row(lines);
    lineLabel(maker, QStringLiteral("生产厂家"));
    DBEditSCCJ = lineEdit(maker, "DBEditSCCJ", 240);
    label(maker, QStringLiteral("进食场所类型*"));
    ExpJSCSLX = combo(maker, "ExpJSCSLX", 140, false);
    label(maker, QStringLiteral("购买场所类型*"));
    ExpGMCSLX = combo(maker, "ExpGMCSLX", 140, false);
    maker->addStretch(1);

    QHBoxLayout *meal = row(lines);
    lineLabel(meal, QStringLiteral("进食时间*"));
    DtpJSRQ = datePicker(meal, "DtpJSRQ");
    DtpJSSJ = timePicker(meal, "DtpJSSJ");
    label(meal, QStringLiteral("进食人数*"));
    // The pattern also accepts no digits, so the box can be cleared while typing. An empty number
    // is refused later, by ValidateFoodRow during the save.
    DBEditJSRS = lineEdit(meal, "DBEditJSRS", 60);
    // A number of people: digits only, so the number column never receives text.
    DBEditJSRS->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), DBEditJSRS));
    label(meal, QStringLiteral("其他人是\n否发病*"));
    // ValidateFoodRow reads this answer from the data set, not from the box. A row stored with M
    // therefore counts as answered although the box shows no choice.
    ExpComQTRQK = yesNoBox(meal, "ExpComQTRQK");
    ExpComQTRQK->Values.append(QStringLiteral("M")); // stored "未知" has no entry: such a row shows no choice
    meal->addStretch(1);

    // Builds one address line. It is called twice, for the place of purchase and the place of
    // eating, so both lines keep the same controls in the same order.
    auto place = [lines](const QString &caption, const char *where, const char *province, const char *city,
                         const char *county, const char *street) {
        QHBoxLayout *r = row(lines);
        lineLabel(r, caption);
        TExpandComboBox *w = combo(r, where, 64, false);
        // Name and value are the same text because the column stores the name. ValidateFoodRow
        // compares the text with 境内, and FillDictionaries preselects index 0, so this entry has to
        // keep its wording and stay first.
        w->AddPair(QStringLiteral("境内"), QStringLiteral("境内"));
        w->AddPair(QStringLiteral("境外"), QStringLiteral("境外"));
        label(r, QStringLiteral("境内/境外"));
        // The three level boxes are created empty. FillDictionaries fills the provinces; cities
        // and counties are filled when the level above is chosen or a stored row is shown.
        TExpandComboBox *p = combo(r, province, 130, true);
        label(r, QStringLiteral("省"));
        TExpandComboBox *c = combo(r, city, 130, true);
        label(r, QStringLiteral("市"));
        TExpandComboBox *x = combo(r, county, 130, true);
        label(r, QStringLiteral("区/县"));
        label(r, QStringLiteral("地址"));
        QLineEdit *s = lineEdit(r, street, 0);
        s->setMinimumWidth(180);
        // The order of the tuple is the order of the std::tie lists below. The four combos share a
        // type, so only the order keeps province, city and county apart.
        return std::tuple{w, p, c, x, s};
    };
    std::tie(EcbGMJNJW, EcbGMDZSF, EcbGMDZCS, EcbGMDZXQ, DBEditGMDZ00) =
        place(QStringLiteral("购买地点*"), "EcbGMJNJW", "EcbGMDZSF", "EcbGMDZCS", "EcbGMDZXQ", "DBEditGMDZ00");
    std::tie(EcbJSJNJW, EcbJSDZSF, EcbJSDZCS, EcbJSDZXQ, DBEditJSDZ00) =
        place(QStringLiteral("进食地点*"), "EcbJSJNJW", "EcbJSDZSF", "EcbJSDZCS", "EcbJSDZXQ", "DBEditJSDZ00");

    // The page is the parent and deletes the data set. It must exist before the model, the edit
    // bindings and the foods record below, which all take its pointer.
    QuerySPMX = new DataSet(this);
    QuerySPMX->setObjectName(QStringLiteral("QuerySPMX"));
    DataSetModel::Column othersIll = column("QTRQK0", "其他人是否发病", 100);
    // The labels change only what the grid shows: a stored Y appears as 是 while the field keeps Y.
    // M is listed as well, so the grid can name the answer that the box has no entry for.
    othersIll.labels = {{QStringLiteral("Y"), QStringLiteral("是")},
                        {QStringLiteral("N"), QStringLiteral("否")},
                        {QStringLiteral("M"), QStringLiteral("未知")}};
    // The data set is the model's parent, so the model is deleted together with the data it shows.
    auto *model = new DataSetModel(QuerySPMX,
                                   {column("SPMC00", "食品名称", 120), column("SPFL00", "食品分类", 110),
                                    column("JGBZFS", "加工或包装方式", 110), column("SPPP00", "食品品牌", 90),
                                    column("SCCJ00", "生产厂家", 120), column("JSCSLX", "进食场所类型", 100),
                                    column("GMCSLX", "购买场所类型", 100), column("JSRQ00", "进食日期", 75),
                                    column("JSSJ00", "进食时间", 70), column("JSRS00", "进食人数", 65), othersIll,
                                    column("GMJNJW", "境内境外(购买)", 100), column("GMDZSF", "省份(购买)", 90),
                                    column("GMDZCS", "城市(购买)", 90), column("GMDZXQ", "县区(购买)", 90),
                                    column("GMDZ00", "地址(购买)", 140), column("JSJNJW", "境内境外(进食)", 100),
                                    column("JSDZSF", "省份(进食)", 90), column("JSDZCS", "城市(进食)", 90),
                                    column("JSDZXQ", "县区(进食)", 90), column("JSDZ00", "地址(进食)", 140)},
                                   QuerySPMX);
    DBGridEh1 = grid(group, "DBGridEh1", model);
    // Only the line edits are bound here. Combos and pickers store through their change handlers
    // and are filled by QuerySPMXAfterScroll, so a new line edit needs a pair in this list, while
    // a new combo needs a handler and a line there.
    for (auto [edit, field] : {std::pair{DBEditSPMC, "SPMC00"}, std::pair{DBEditSPPP, "SPPP00"},
                               std::pair{DBEditSCCJ, "SCCJ00"}, std::pair{DBEditJSRS, "JSRS00"},
                               std::pair{DBEditGMDZ00, "GMDZ00"}, std::pair{DBEditJSDZ00, "JSDZ00"}})
        BindEdit(edit, QuerySPMX, QLatin1StringView(field));

    // Filled last, because it copies the pointers of the controls and the data set created above.
    // The members are set by position and many are strings, so a swapped pair would compile
    // unnoticed. The closing list is what Build() passes to ColumnLimits::Limit; its captions name
    // the place as well as the level, since both address lines carry the same labels. The date,
    // the time, the number of people and the Y/N answer are not in it.
    foods = {QStringLiteral("YS_SYSPMX"), QStringLiteral("SQ_YS_SYSPMX_ID0000"), QStringLiteral("SFHYSP"),
             QStringLiteral("是否怀疑进食了某些食品后出现以上症状"), QStringLiteral("必须选[是]才能增加食品!"),
             QStringLiteral("选[否],食品明细将被删除,是否继续?"), QStringLiteral("选[是],食品明细至少填写一项!"),
             {QStringLiteral("SPMC00"), QStringLiteral("SPFL00"), QStringLiteral("JGBZFS"), QStringLiteral("SPPP00"),
              QStringLiteral("SCCJ00"), QStringLiteral("JSCS00"), QStringLiteral("JSCSLX"), QStringLiteral("GMDD00"),
              QStringLiteral("JSRQ00"), QStringLiteral("JSSJ00"), QStringLiteral("JSRS00"), QStringLiteral("QTRQK0"),
              QStringLiteral("GMJNJW"), QStringLiteral("GMDZSF"), QStringLiteral("GMDZCS"), QStringLiteral("GMDZXQ"),
              QStringLiteral("GMDZ00"), QStringLiteral("JSJNJW"), QStringLiteral("JSDZSF"), QStringLiteral("JSDZCS"),
              QStringLiteral("JSDZXQ"), QStringLiteral("JSDZ00"), QStringLiteral("GMCSLX")},
             {QStringLiteral("JSRS00")},
             QuerySPMX, ExpComSFHYSP, BtnAddSP, BtnEditSP, BtnDeleteSP, BtnSaveSP, BtnCancelSP, BtnRefreshSP, Panel4, owner,
             {{DBEditSPMC, "SPMC00", "食品名称"},       {ExpComSPFL, "SPFL00", "食品分类"},
              {ExpComJGBZFS, "JGBZFS", "加工或包装方式"}, {DBEditSPPP, "SPPP00", "食品品牌"},
              {DBEditSCCJ, "SCCJ00", "生产厂家"},       {ExpJSCSLX, "JSCSLX", "进食场所类型"},
              {ExpGMCSLX, "GMCSLX", "购买场所类型"},    {EcbGMJNJW, "GMJNJW", "购买地点 境内/境外"},
              {EcbGMDZSF, "GMDZSF", "购买地点 省"},     {EcbGMDZCS, "GMDZCS", "购买地点 市"},
              {EcbGMDZXQ, "GMDZXQ", "购买地点 区/县"},  {DBEditGMDZ00, "GMDZ00", "购买地点 地址"},
              {EcbJSJNJW, "JSJNJW", "进食地点 境内/境外"}, {EcbJSDZSF, "JSDZSF", "进食地点 省"},
              {EcbJSDZCS, "JSDZCS", "进食地点 市"},     {EcbJSDZXQ, "JSDZXQ", "进食地点 区/县"},
              {DBEditJSDZ00, "JSDZ00", "进食地点 地址"}}};
}

// Follows the same steps as the food group: strip, panel, data set, grid, bindings, then the
// record that ties them together. Build() calls it after the food group and adds both boxes to the
// page afterwards.
void FoodSpecimenPage::BuildSpecimenGroup()
{
    GroupBox10 = groupBox("GroupBox10", QStringLiteral("生物标本采集"));
    QVBoxLayout *group = vbox(GroupBox10);
    group->setSpacing(3);

    // The suffix BB names the buttons BtnAddBB and so on, so they do not clash with the SP buttons
    // built by the same function.
    const QuestionStrip strip = questionStrip(group, "Panel6", QStringLiteral("是否采集生物标本："), "ExpComSFCJBB", "BB");
    Panel6 = strip.holder;
    ExpComSFCJBB = strip.answer;
    // As in the food group, the two lists are matched by position alone.
    std::tie(BtnAddBB, BtnEditBB, BtnDeleteBB, BtnSaveBB, BtnCancelBB, BtnRefreshBB) =
        std::tie(strip.add, strip.edit, strip.remove, strip.save, strip.cancel, strip.refresh);

    Panel7 = panel(group, "Panel7");
    QVBoxLayout *lines = vbox(Panel7);
    QHBoxLayout *specimen = row(lines);
    lineLabel(specimen, QStringLiteral("标本编号*"));
    DBEditBBBH = lineEdit(specimen, "DBEditBBBH", 160);
    label(specimen, QStringLiteral("标本类型*"));
    ExpComBBLX = combo(specimen, "ExpComBBLX", 130, false);
    label(specimen, QStringLiteral("标本数量*"));
    // The quantity has no digit validator, unlike the number of people. It is treated as text and
    // is therefore in the list of length-limited fields below.
    DBEditBBSL = lineEdit(specimen, "DBEditBBSL", 80);
    label(specimen, QStringLiteral("标本单位*"));
    ExpComBBDW = combo(specimen, "ExpComBBDW", 100, false);
    specimen->addStretch(1);

    QHBoxLayout *taken = row(lines);
    lineLabel(taken, QStringLiteral("采样时间*"));
    DtpCYRQ = datePicker(taken, "DtpCYRQ");
    DtpCYSJ = timePicker(taken, "DtpCYSJ");
    label(taken, QStringLiteral("备注"));
    DBEditBBBZ = lineEdit(taken, "DBEditBBBZ", 0);
    DBEditBBBZ->setMinimumWidth(300);

    // A data set of its own keeps the specimens apart from the foods: each list is loaded, edited
    // and saved without touching the other.
    QueryBBMX = new DataSet(this);
    QueryBBMX->setObjectName(QStringLiteral("QueryBBMX"));
    auto *model = new DataSetModel(QueryBBMX,
                                   {column("BBBH00", "标本编号", 140), column("BBLX00", "标本类型", 100),
                                    column("BBSL00", "标本数量", 80), column("BBDW00", "标本单位", 80),
                                    column("CYRQ00", "采样日期", 80), column("CYSJ00", "采样时间", 80),
                                    column("BZ0000", "备注", 300)},
                                   QueryBBMX);
    DBGridEh2 = grid(group, "DBGridEh2", model);
    // The remark edit DBEditBBBZ belongs to the column BZ0000, so the field cannot be derived from
    // the control's name. Type, unit and sampling time are missing here because their change
    // handlers store them.
    for (auto [edit, field] : {std::pair{DBEditBBBH, "BBBH00"}, std::pair{DBEditBBSL, "BBSL00"},
                               std::pair{DBEditBBBZ, "BZ0000"}})
        BindEdit(edit, QueryBBMX, QLatin1StringView(field));

    // The empty braces stand where the food group lists JSRS00; they have to stay, as the members
    // after them are matched by position. The column is spelled SFBBCJ but the answer box
    // ExpComSFCJBB, so neither name can be made from the other. The sampling date and time are
    // among the columns but not in the closing list of limited texts.
    specimens = {QStringLiteral("YS_SYBBCJ"), QStringLiteral("SQ_YS_SYBBCJ_ID0000"), QStringLiteral("SFBBCJ"),
                 QStringLiteral("是否采集生物标本"), QStringLiteral("必须选[是]才能增加标本信息!"),
                 QStringLiteral("选[否],标本明细将被删除,是否继续?"), QStringLiteral("选[是],标本明细至少填写一项!"),
                 {QStringLiteral("BBBH00"), QStringLiteral("BBLX00"), QStringLiteral("BBSL00"), QStringLiteral("BBDW00"),
                  QStringLiteral("CYRQ00"), QStringLiteral("CYSJ00"), QStringLiteral("BZ0000")},
                 {},
                 QueryBBMX, ExpComSFCJBB, BtnAddBB, BtnEditBB, BtnDeleteBB, BtnSaveBB, BtnCancelBB, BtnRefreshBB, Panel7, owner,
                 {{DBEditBBBH, "BBBH00", "标本编号"}, {ExpComBBLX, "BBLX00", "标本类型"}, {DBEditBBSL, "BBSL00", "标本数量"},
                  {ExpComBBDW, "BBDW00", "标本单位"}, {DBEditBBBZ, "BZ0000", "备注"}}};
}
