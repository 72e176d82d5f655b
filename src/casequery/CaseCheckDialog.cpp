/*
 * Lists the problems of a case check and lets the user open the case behind a line. Show fills the
 * list and keeps the checked cases, and each line carries the index of its case among them.
 * Activating a line looks that index up, hands the case to the open callback and then asks for a
 * new check, whose answer comes back through ShowChecked. Lines and kept cases must therefore come
 * from the same check.
 */
#include "casequery/CaseCheckDialog.h"

#include "controls/SongTi.h"

#include <QBrush>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCaseRole = Qt::UserRole;
const QStringList kHeadings{QStringLiteral("卡片号"), QStringLiteral("患者"), QStringLiteral("门诊号"),
                            QStringLiteral("严重程度"), QStringLiteral("问题")};
// One width fewer than there are headings: the last column, the problem text, takes the room left,
// as a tree view's header stretches its last section.
constexpr int kWidths[] = {100, 70, 90, 64};

QString summaryOf(const CheckedCases &checked)
{
    if (checked.problems.isEmpty()) return QStringLiteral("检查了 %1 个病例，未发现问题。").arg(checked.cases.size());
    // A case with three hints counts once. One with both an error and a hint counts in both
    // numbers, so they can add up to more than the cases checked.
    QSet<int> hinted;
    for (const CaseProblem &p : checked.problems)
        if (p.severity == Severity::Hint) hinted.insert(p.caseIndex);
    return QStringLiteral("检查了 %1 个病例：%2 个有错误（导入时会被拒绝），%3 个有提示。")
        .arg(checked.cases.size())
        .arg(CasesWithErrors(checked.problems))
        .arg(hinted.size());
}

}

CaseCheckDialog::CaseCheckDialog(const CheckedCases &checked, Check check, OpenCase open, QWidget *owner)
    : QDialog(owner), check(std::move(check)), open(std::move(open))
{
    setObjectName(QStringLiteral("CaseCheckDialog"));
    setWindowTitle(QStringLiteral("导出前检查"));
    resize(820, 440);
    setFont(SongTi(14));
    auto *layout = new QVBoxLayout(this);
    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    layout->addWidget(LabelSummary);
    ListProblems = new QTreeWidget(this);
    ListProblems->setObjectName(QStringLiteral("ListProblems"));
    ListProblems->setRootIsDecorated(false);
    ListProblems->setAllColumnsShowFocus(true);
    ListProblems->setHeaderLabels(kHeadings);
    for (int c = 0; c < int(std::size(kWidths)); ++c) ListProblems->setColumnWidth(c, kWidths[c]);
    layout->addWidget(ListProblems, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("双击或按回车键浏览该病例，关闭后重新检查。")), 1);
    BtnClose = new QPushButton(QStringLiteral("关闭"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setAutoDefault(false); // Enter in the list opens a case, it does not close the list
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListProblems, &QTreeWidget::itemActivated, this, &CaseCheckDialog::ListProblemsActivated);
    Show(checked);
}

void CaseCheckDialog::ListProblemsActivated(QTreeWidgetItem *item)
{
    const int index = item->data(0, kCaseRole).toInt();
    if (index < 0 || index >= shown.cases.size()) return;
    // Noted before the calls below, because check may answer at once through ShowChecked, which
    // reads openedLine and clears the list, deleting item.
    openedLine = ListProblems->indexOfTopLevelItem(item);
    open(shown.cases.at(index));
    check(*this);
}

void CaseCheckDialog::ShowChecked(const CheckedCases &checked)
{
    Show(checked);
    if (ListProblems->topLevelItemCount() > 0)
        ListProblems->setCurrentItem(ListProblems->topLevelItem(std::min(openedLine, ListProblems->topLevelItemCount() - 1)));
}

void CaseCheckDialog::Show(const CheckedCases &checked)
{
    shown = checked;
    LabelSummary->setText(summaryOf(checked));
    ListProblems->clear();
    // Errors first, so that what the import refuses is not lost among the hints.
    QList<CaseProblem> problems = checked.problems;
    // Stable, so problems of equal severity stay in the order the check gave them.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CaseProblem &a, const CaseProblem &b) { return a.severity == Severity::Error && b.severity != Severity::Error; });
    QList<QTreeWidgetItem *> lines;
    for (const CaseProblem &p : problems) {
        const CaseRecord &c = checked.cases.at(p.caseIndex);
        auto *line = new QTreeWidgetItem(
            {c.card, c.patient, c.outpatient, SeverityText(p.severity), p.sheet + u'/' + p.column + QStringLiteral("：") + p.text});
        line->setData(0, kCaseRole, p.caseIndex);
        if (p.severity == Severity::Error) line->setForeground(3, QBrush(Qt::red));
        lines << line;
    }
    ListProblems->addTopLevelItems(lines);
    if (!lines.isEmpty()) ListProblems->setCurrentItem(lines.first());
}
