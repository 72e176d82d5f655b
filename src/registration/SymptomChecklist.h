#pragma once

#include <QString>
#include <vector>

// The fixed checklist of the first page: items numbered 1 to 99, stored as
// SYZZ01..SYZZ99, their groups and lines, the edits that depend on an item,
// and the hidden choices behind the two sub-kind combos.
namespace SymptomChecklist {

struct Group {
    const char *objectName;
    const char *caption;                 // empty for the diagnosis and history rows
    std::vector<std::vector<int>> lines; // item numbers, line by line, in display order
};

// An edit enabled while its item is set; its text is stored only then.
struct DependentEdit {
    int item;
    const char *edit;
    const char *unit; // shown after the edit, may be empty
};

// A hidden choice: set by the sub-kind combo whose item text it carries.
struct HiddenChoice {
    int item; // 0 for the unnumbered "稀便" (ChkXHXTXB)
    const char *kind;
};

constexpr int kItemCount = 99;
constexpr int kStool = 30; // "腹泻 性状："
constexpr int kPupil = 68; // "瞳孔异常"
constexpr int kNeverVisible = 88;
constexpr int kLastSymptom = 80; // items 1..80 count as symptoms, 81..99 are diagnosis and history

QString Caption(int item);
QString ControlName(int item); // "Chk1", "CHk48".."CHk52", "chk98", "chk99"
QString FlagColumn(int item);  // "SYZZ01".."SYZZ99"

const std::vector<Group> &SymptomGroups();
const Group &DiagnosisGroup();
const Group &HistoryGroup();
const std::vector<DependentEdit> &DependentEdits();
const std::vector<HiddenChoice> &StoolChoices(); // in the order of the stool-kind combo
const std::vector<HiddenChoice> &PupilChoices();

}
