// Working the registration window by keyboard: the checklist's keys and the focus frame.
#include "ChecklistNavigation.h"
#include "FocusFrame.h"
#include "SymptomChecklist.h"
#include "UnitYS_SYXJBDJ.h"

#include <QAbstractButton>
#include <QGroupBox>

// Needs the built checklist: Item and findChild find just what BuildChecklist has registered and
// placed.
void TFrmYS_SYXJBDJ::SetUpKeyboard()
{
    using namespace SymptomChecklist;
    QList<ChecklistNavigation::Group> groups;
    auto add = [this, &groups](QWidget *frame, const Group &group) {
        // The lines are joined into one list in table order: {1, 2} and {3} become 1, 2, 3.
        ChecklistNavigation::Group g{frame, {}};
        for (const std::vector<int> &line : group.lines)
            for (int n : line) g.boxes.append(Item(n));
        groups.append(g);
    };
    for (const Group &group : SymptomGroups()) add(findChild<QGroupBox *>(QLatin1StringView(group.objectName)), group);
    add(Panel9, DiagnosisGroup());
    add(Panel15, HistoryGroup());
    // FormKeyDown uses checklistKeys without a null test, so it has to be set before the first key
    // arrives.
    checklistKeys = std::make_unique<ChecklistNavigation>(groups);
    new FocusFrame(this);
}
