/*
 * Shows a warning box for each pair of text and caption and checks that the box is wide enough for
 * its caption. The box is measured while it is open, in the callback given to ModalWatcher; the
 * callback leaves both widths in locals, which are compared once ShowMessage has returned.
 */
#include "platform/desktop/MessagePresenter.h"
#include "ModalWatcher.h"

#include <QMessageBox>
#include <QTest>

// The message boxes as the desktop shows them.
class TestMessagePresenter : public QObject {
    Q_OBJECT

private slots:
    void aBoxIsWideEnoughForItsCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("warning of the query window") << "病人未登记!" << "食源疾病检测";
        QTest::newRow("export done") << "导出成功" << "提示";
        QTest::newRow("long caption") << "好" << "食源性疾病病例监测信息系统 — 导出工作簿";
    }

    void aBoxIsWideEnoughForItsCaption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        int width = 0, needed = 0;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QFont title = box->font();
            title.setBold(true);
            needed = QFontMetrics(title).horizontalAdvance(caption);
            width = box->width();
        });
        CurrentMessagePresenter().ShowMessage(nullptr, text, caption, MessagePresenter::Warning);
        // One box must have been seen. Otherwise both widths are still 0 and the failure below
        // would look like a question of size.
        QCOMPARE(watcher.seen, 1);
        // The caption and, beside it, the title bar's icon and three buttons of some 30 pixels.
        QVERIFY2(width >= needed + 120, qPrintable(QStringLiteral("%1 < %2 + 120").arg(width).arg(needed)));
    }
};

QTEST_MAIN(TestMessagePresenter)
#include "tst_messagepresenter.moc"
