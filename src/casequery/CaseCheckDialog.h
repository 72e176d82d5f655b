#pragma once

#include "surveillance/CaseCheck.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The problems that the check found: 卡片号, 患者, 门诊号, 严重程度, 问题 (the
// sheet and column before the text), errors first. Double-click or Enter on a line opens
// its case; when that closes, the cases are checked again and the new check shows.
class CaseCheckDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for the cases to be checked again; the answer comes to ShowChecked, now or later.
    using Check = std::function<void(CaseCheckDialog &dialog)>;
    using OpenCase = std::function<void(const CaseRecord &)>;

    CaseCheckDialog(const CheckedCases &checked, Check check, OpenCase open, QWidget *owner = nullptr);

    // The cases checked again, the line of the case opened last current.
    void ShowChecked(const CheckedCases &checked);

    QLabel *LabelSummary = nullptr;
    QTreeWidget *ListProblems = nullptr;
    QPushButton *BtnClose = nullptr;

private:
    void ListProblemsActivated(QTreeWidgetItem *item);
    void Show(const CheckedCases &checked);

    Check check;
    OpenCase open;
    CheckedCases shown;
    int openedLine = 0;
};
