/*
 * Holds the checklist as fixed tables and turns item numbers into captions, control names and
 * column names. The layout code walks the groups line by line, asks for each number's caption and
 * name, and adds the edits and sub-kind choices listed for it. The item number ties all the tables
 * together, so a change to one number has to be made in each table that uses it. The tables are
 * built on first use and never change afterwards.
 */
#include "registration/SymptomChecklist.h"

#include <map>

namespace SymptomChecklist {

namespace {

// Captions exactly as shown, trailing blanks and parentheses included.
const std::map<int, const char *> &captions()
{
    static const std::map<int, const char *> c = {
        {1, "发热"}, {2, "面色潮红"}, {3, "面色苍白"}, {4, "发绀"}, {5, "脱水"}, {6, "口渴"}, {7, "浮肿"},
        {8, "体重下降"}, {9, "寒战"}, {10, "乏力"}, {11, "贫血"}, {12, "肿胀"}, {13, "失眠"}, {14, "畏光"},
        {15, "口有糊味"}, {16, "金属味"}, {17, "肥皂/咸味"}, {18, "唾液过多"}, {19, "足/腕下垂"}, {20, "色素沉着"},
        {21, "脱皮"}, {22, "指甲出现白带"}, {23, "其他"},
        {24, "恶心"}, {25, "黑便"}, {26, "呕吐："}, {27, "其他)"}, {28, "腹痛"}, {29, "便秘"}, {30, "腹泻 性状："},
        {31, "里急后重"}, {32, "水样便"}, {33, "米泔样便"}, {34, "粘液便"}, {35, "脓血便"}, {36, "洗肉样便"},
        {37, "鲜血样便"}, {38, "其他"},
        {39, "呼吸短促"}, {40, "咯血"}, {41, "呼吸困难"}, {42, "其他"},
        {43, "胸闷"}, {44, "胸痛"}, {45, "心悸"}, {46, "气短"}, {47, "其他"},
        {48, "尿量减少"}, {49, "背部/肾区疼痛"}, {50, "肾结石"}, {51, "尿中带血"}, {52, "其他"},
        {53, "头痛"}, {54, "昏迷"}, {55, "惊厥 "}, {56, "谵妄"}, {57, "瘫痪"}, {58, "言语困难"}, {59, "吞咽困难"},
        {60, "感觉异常"}, {61, "精神失常"}, {62, "复视"}, {63, "视力模糊"}, {64, "眩晕"}, {65, "眼睑下垂"},
        {66, "肢体麻木"}, {67, "末梢感觉障碍"}, {68, "瞳孔异常"}, {69, "扩大"}, {70, "固定"}, {71, "收缩)"},
        {72, "针刺感"}, {73, "抽搐"}, {74, "其他"},
        {75, "瘙痒"}, {76, "烧灼感"}, {77, "皮疹"}, {78, "出血点"}, {79, "黄疸"}, {80, "其他"},
        {81, "急性胃肠炎"}, {82, "感染性腹泻"}, {83, "毒蘑菇中毒"}, {84, "菜豆中毒"}, {85, "河豚中毒"},
        {86, "肉毒中毒"}, {87, "亚硝酸盐中毒"}, {88, "农药中毒"}, {89, "其他"},
        {90, "无"}, {91, "一般消化道炎症"}, {92, "克罗恩病"}, {93, "消化道溃疡"}, {94, "消化道肿瘤"},
        {95, "肠易激综合征"}, {96, "脑膜炎、脑肿瘤等"}, {97, "其他"}, {98, "横纹肌溶解综合症"}, {99, "贝类毒素中毒"},
    };
    return c;
}

}

QString Caption(int item)
{
    // An unknown number gives an empty text and no error. Item 0 is such a number, which is why
    // the unnumbered stool choice brings its own wording.
    const auto it = captions().find(item);
    return it == captions().end() ? QString() : QString::fromUtf8(it->second);
}

QString ControlName(int item)
{
    // Three spellings are in use: 7 gives "Chk7", 50 gives "CHk50" and 98 gives "chk98". Code that
    // compares names has to respect the case or lower it first.
    if (item >= 48 && item <= 52) return QStringLiteral("CHk%1").arg(item);
    if (item >= 98) return QStringLiteral("chk%1").arg(item);
    return QStringLiteral("Chk%1").arg(item);
}

QString FlagColumn(int item)
{
    // Pads to two digits with a zero: 7 gives "SYZZ07" and 42 gives "SYZZ42".
    return QStringLiteral("SYZZ%1").arg(item, 2, 10, QLatin1Char('0'));
}

const std::vector<Group> &SymptomGroups()
{
    // BuildChecklist picks the boxes by position, so the order of the groups matters. Items 25,
    // 27, 32 to 37 and 69 to 71 are left out of the lines because they are set through the
    // sub-kind combos.
    static const std::vector<Group> groups = {
        {"GroupBox2", "全身症状与体征*", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {21, 22, 23}}},
        {"GroupBox3", "消化系统", {{24, 26, 28, 29, 31, 38}, {30}}},
        {"GroupBox4", "心脑血管系统", {{43, 44, 45, 46}, {47}}},
        {"GroupBox5", "呼吸系统", {{39, 40, 41}, {42}}},
        {"GroupBox6", "泌尿系统", {{48, 49, 50}, {51, 52}}},
        {"GroupBox7", "神经系统", {{53, 54, 55, 56, 57, 58, 59, 60, 61, 62}, {63, 64, 65, 66, 67, 68, 72}, {73, 74}}},
        {"GroupBox8", "皮肤和皮下组织", {{75, 76, 77, 78, 79, 80}}},
    };
    return groups;
}

const Group &DiagnosisGroup()
{
    // Items 98 and 99 stand among the diagnoses despite their numbers, so the diagnosis items are
    // not one unbroken range.
    static const Group g{"Panel9", "", {{81, 82, 83, 84, 85, 98}, {86, 87, 99, 89, 88}}};
    return g;
}

const Group &HistoryGroup()
{
    static const Group g{"Panel15", "", {{90, 91, 92, 93, 94}, {95, 96, 97}}};
    return g;
}

const std::vector<DependentEdit> &DependentEdits()
{
    // An item has at most one entry here. The names are looked up again in BuildChecklist, so
    // renaming one means changing it there as well.
    static const std::vector<DependentEdit> edits = {
        {1, "EditWD", "℃"}, {26, "EditOTCS", "次/天"}, {30, "EditFXCS", "次/天"}, {23, "EditQTZZ", ""},
        {38, "EditQTXH", ""}, {42, "EditQTHX", ""}, {47, "EditQTXN", ""}, {52, "EditQTMN", ""},
        {74, "EditQTSJ", ""}, {80, "EditQTPFZZ", ""}, {89, "EditQTCBZD", ""}, {97, "EditQTBS", ""},
    };
    return edits;
}

const std::vector<HiddenChoice> &StoolChoices()
{
    // The combo takes over this order, so moving an entry changes which index stands for which
    // item.
    static const std::vector<HiddenChoice> c = {{32, "水样便"}, {33, "米泔样便"}, {34, "粘液便"}, {35, "脓血便"},
                                                {36, "洗肉样便"}, {37, "鲜血样便"}, {25, "黑便"}, {27, "其他"}, {0, "稀便"}};
    return c;
}

const std::vector<HiddenChoice> &PupilChoices()
{
    // The kinds are worded for the combo: "收缩" has no parenthesis here, while the caption of item
    // 71 has one.
    static const std::vector<HiddenChoice> c = {{69, "扩大"}, {70, "固定"}, {71, "收缩"}};
    return c;
}

}
