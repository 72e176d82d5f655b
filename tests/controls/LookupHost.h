#pragma once

#include "registration/DiagnosisLookup.h"
#include "controls/DisPlayInputBDE.h"
#include "controls/InputEditBDE.h"
#include "controls/LookupRowModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>


// A form with the disease-name lookup and a field after it; like the
// registration window it goes on to the next field on Enter.
class LookupHost : public QWidget {
public:
    LookupHost()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(EdtJBMC);
        layout->addWidget(Next);
        ConfigureDiagnosisLookup(*EdtJBMC);
        resize(320, 90);
    }

    // Shown, active, with the focus in the lookup edit.
    bool ShowFocused()
    {
        show();
        activateWindow();
        if (!QTest::qWaitForWindowActive(this)) return false;
        EdtJBMC->setFocus();
        return QTest::qWaitFor([this] { return EdtJBMC->hasFocus(); });
    }

    // Types the first character into the edit, waits for the hint window
    // to open, and types the rest into the window, as the user does.
    bool OpenByTyping(const QString &text)
    {
        QTest::keyClicks(EdtJBMC, text.left(1));
        if (!QTest::qWaitFor([this] { return Hint()->isVisible() && Hint()->EditInput->hasFocus(); })) return false;
        QTest::keyClicks(Hint()->EditInput, text.mid(1));
        return true;
    }

    TfrmdisplayinputBDE *Hint() const { return EdtJBMC->HintWindow(); }
    QTableView *Grid() const { return Hint()->DbGridEhInputHint; }

    // What a grid column shows, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        const QAbstractItemModel *m = Grid()->model();
        for (int row = 0; row < m->rowCount(); ++row) texts << m->index(row, column).data().toString();
        return texts;
    }

    TInputEditBDE *EdtJBMC = new TInputEditBDE(this);
    QLineEdit *Next = new QLineEdit(this);
    QList<int> KeysSeen; // key presses that reached the form

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        KeysSeen << event->key();
        if (event->key() == Qt::Key_Return)
            focusNextChild();
        else
            QWidget::keyPressEvent(event);
    }
};
