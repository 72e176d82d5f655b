/*
 * Drives a DoctorComboBox with simulated keys, once on the closed box and once through its opened
 * list. Both tests begin with fill, and the second compares the question asked and the resulting
 * doctor for each answer of ConfirmSwitch.
 */
#include "DoctorComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

// The working doctor changes only from the opened list, and only when confirmed.
class TestDoctorComboBox : public QObject {
    Q_OBJECT

    static void fill(DoctorComboBox &c)
    {
        c.addItem(QStringLiteral("陈建华"), 1001);
        c.addItem(QStringLiteral("吴国栋"), 1002);
        c.addItem(QStringLiteral("周婷"), 1003);
        // The middle row is selected, so a step up or down would both show as a change.
        c.SelectDoctor(1002);
    }

    // Opens the list, steps one row down and takes it, as a user does.
    static void chooseNextFromTheList(DoctorComboBox &c)
    {
        c.showPopup();
        // The keys go to the list's view, so it has to be visible first.
        QTRY_VERIFY(c.view()->isVisible());
        QTest::keyClick(c.view(), Qt::Key_Down);
        QTest::keyClick(c.view(), Qt::Key_Return);
    }

private slots:
    void keysPassingThroughChangeNothing()
    {
        DoctorComboBox c;
        fill(c);
        c.show();
        c.setFocus();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Z})
            QTest::keyClick(&c, key);
        QCOMPARE(c.DoctorId(), 1002);
        QCOMPARE(c.currentText(), QStringLiteral("吴国栋"));
    }

    void aSwitchFromTheListIsConfirmed_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("doctor");
        QTest::newRow("confirmed") << true << 1003;
        QTest::newRow("refused") << false << 1002;
    }

    void aSwitchFromTheListIsConfirmed()
    {
        QFETCH(bool, answer);
        QFETCH(int, doctor);
        DoctorComboBox c;
        fill(c);
        QStringList asked;
        c.ConfirmSwitch = [&](const QString &name) {
            asked << name;
            return answer;
        };
        c.show();
        QApplication::setActiveWindow(&c);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        chooseNextFromTheList(c);
        // Exactly one question, naming the new doctor and not the current one.
        QCOMPARE(asked, QStringList{QStringLiteral("周婷")});
        QCOMPARE(c.DoctorId(), doctor);
        // After a refusal the box must also show the old row again: 1002 in both checks.
        QCOMPARE(c.currentData().toInt(), doctor);
    }
};

QTEST_MAIN(TestDoctorComboBox)
#include "tst_doctorcombobox.moc"
