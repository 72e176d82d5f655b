// What helps a doctor through the window quickly: the checklist's keys, the
// focus frame, and the look of a proposed value.
#include "registration/ChecklistNavigation.h"
#include "controls/FocusFrame.h"
#include "registration/SymptomChecklist.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QAbstractButton>
#include <QGroupBox>

// Needs the first page's controls in place, because frames and boxes are looked up here. It also
// has to run before the first key arrives, since FormKeyDown uses checklistKeys without a test.
void TFrmYS_SYXJBDJ::SetUpAssistance()
{
    using namespace SymptomChecklist;
    QList<ChecklistNavigation::Group> groups;
    auto add = [this, &groups](QWidget *frame, const Group &group) {
        ChecklistNavigation::Group g{frame, {}};
        for (const std::vector<int> &line : group.lines)
            for (int n : line) g.boxes.append(Item(n));
        groups.append(g);
    };
    // Groups are handed over in this order: symptoms, diagnosis, history.
    for (const Group &group : SymptomGroups()) add(findChild<QGroupBox *>(QLatin1StringView(group.objectName)), group);
    add(Panel9, DiagnosisGroup());
    add(Panel15, HistoryGroup());
    checklistKeys = std::make_unique<ChecklistNavigation>(groups);
    new FocusFrame(this);
}

// JumpToChecklist calls each frame without a null test, so every symptom group's objectName must
// match an existing group box.
QList<QWidget *> TFrmYS_SYXJBDJ::SymptomGroupFrames() const
{
    QList<QWidget *> frames;
    for (const SymptomChecklist::Group &group : SymptomChecklist::SymptomGroups())
        frames << findChild<QGroupBox *>(QLatin1StringView(group.objectName));
    return frames;
}
