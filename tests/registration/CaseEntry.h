#pragma once

#include "controls/DisPlayInputBDE.h"
#include "controls/ExpandComboBox.h"
#include "controls/InputEditBDE.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

// Picks an item as the user does: the change handler runs.
inline void pick(TExpandComboBox *combo, const QString &text)
{
    const int i = combo->IndexOfItem(text);
    combo->SetItemIndex(i);
    emit combo->activated(i);
}

// Everything a registration needs, entered as a doctor would.
inline void fillValid(TFrmYS_SYXJBDJ &w)
{
    pick(w.EcbSheng, QStringLiteral("广东省"));
    pick(w.EcbShi, QStringLiteral("广州市"));
    pick(w.EcbXian, QStringLiteral("越秀区"));
    pick(w.EcbXiang, QStringLiteral("北京街道"));
    pick(w.EcbZY, QStringLiteral("教师"));
    pick(w.EcbBRSY, QStringLiteral("本县区"));
    w.EdtJBMC->setText(QStringLiteral("细菌性食物中毒"));
    w.EdtJBMC->ResultList = {QStringLiteral("细菌性食物中毒"), QStringLiteral("a05.9"), QStringLiteral("xjxswzd"),
                             QStringLiteral("xanwtkg"), QStringLiteral("255")};
    pick(w.ExpComZQSYKSS, QStringLiteral("否"));
    w.EditLXDH->setText(QStringLiteral("13800138000"));
    w.dtpFBSJ->setTime(QTime(10, 30, 17));
    w.Item(24)->click();
}

// Chooses the disease in the lookup as a doctor does: the first letter opens
// the hint window, the rest is typed there, Enter takes the row.
inline void chooseDisease(TFrmYS_SYXJBDJ &w, const QString &initials)
{
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.EdtJBMC->setFocus();
    QTest::keyClick(w.EdtJBMC, Qt::Key_Backspace); // empties the loaded name and its code
    QVERIFY(w.EdtJBMC->ResultList.isEmpty());
    QTest::keyClick(w.EdtJBMC, initials.at(0).toLatin1());
    TfrmdisplayinputBDE *hint = w.EdtJBMC->HintWindow();
    QTRY_VERIFY(hint->isVisible());
    QTest::keyClicks(hint->EditInput, initials.mid(1));
    QTest::keyClick(hint->EditInput, Qt::Key_Return);
    QTRY_VERIFY(!hint->isVisible());
}
