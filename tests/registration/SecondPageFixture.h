#pragma once

#include "host/Clock.h"
#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "RegistrationFixture.h"
#include "registration/FoodSpecimenPage.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

// Registration windows showing the second page (the display mode that has
// it), driven as a doctor drives them, and the stored rows they are judged by.
class SecondPageFixture : public RegistrationFixture {
public:
    // Demo case 101 has two foods and two specimens, both answers "Y".
    static inline const QString kCase = QStringLiteral("101");
    static inline const QString kCaseVisit = QStringLiteral("7431003");
    static inline const QString kCaseDate = QStringLiteral("20261126");
    // Demo case 108 has one food with others' illness unknown ("M").
    static inline const QString kUnknownCase = QStringLiteral("108");
    static inline const QString kUnknownVisit = QStringLiteral("7431036");
    static inline const QString kUnknownDate = QStringLiteral("20261211");

    SecondPageFixture()
    {
        SetParameter("YS_SFQYSYJCDJ", "Y2");
        SetFixedNow(QDateTime(QDate(2026, 12, 22), QTime(9, 15, 42)));
    }
    ~SecondPageFixture() { SetFixedNow({}); }

    std::unique_ptr<TFrmYS_SYXJBDJ> OpenPage(const QString &id = kCase, const QString &visit = kCaseVisit,
                                             const QString &date = kCaseDate)
    {
        auto w = Open(id, visit, date, QStringLiteral("0"));
        ShowPage(*w);
        return w;
    }

    static void ShowPage(TFrmYS_SYXJBDJ &w) { w.PageControl1->setCurrentWidget(w.TabSheet2); }

    // The user's choice of an entry, as the box reports it.
    static void Pick(TExpandComboBox *box, const QString &text)
    {
        const int i = box->IndexOfItem(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->SetItemIndex(i);
        emit box->activated(i);
    }

    // Text typed through the input method over the edit's whole text, as Chinese is entered.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }

    // The rows of a statement, one text per row, columns joined by '|'.
    QStringList Rows(const QString &sql) const
    {
        QSqlQuery q(data.db);
        if (!q.exec(sql)) return {QStringLiteral("ERROR")};
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    QStringList Foods(const QString &id = kCase) const
    {
        return Rows(QStringLiteral("select * from YS_SYSPMX where DJID00=%1 order by ID0000").arg(id));
    }
    QStringList Specimens(const QString &id = kCase) const
    {
        return Rows(QStringLiteral("select * from YS_SYBBCJ where DJID00=%1 order by ID0000").arg(id));
    }
    QString Answer(const char *column, const QString &id = kCase) const
    {
        return data.Value(QStringLiteral("select %1 from YS_SYJBDJ where DJID00=%2").arg(QLatin1StringView(column), id));
    }
    QString LastBox() const { return presenter.boxes.isEmpty() ? QString() : presenter.boxes.last().text; }
    int Questions() const
    {
        return int(std::count_if(presenter.boxes.cbegin(), presenter.boxes.cend(), [](const auto &b) { return b.question; }));
    }
};
