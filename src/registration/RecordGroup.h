#pragma once

#include "registration/ColumnLimits.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataSet;
class QAbstractButton;
class QWidget;
class TExpandComboBox;

// What the food and the specimen groups of the second page share: a list of
// rows under the case, held in memory; a case-level question answered "Y" or
// "N"; six buttons and an edit panel switched by the group's editing state;
// loading, deleting and saving with one transaction per save or delete.
struct RecordGroup {
    QString table;        // YS_SYSPMX, YS_SYBBCJ
    QString idSequence;   // draws ID0000 of a new row
    QString answerColumn; // of YS_SYJBDJ: SFHYSP, SFBBCJ
    QString question;     // without quotes
    QString addRefused, dropAsked, noRowRefused; // follow the quoted question
    QStringList columns;       // written from the row's fields, in this order, after ID0000 and DJID00
    QStringList updateNumbers; // of the columns, those an update writes as numbers

    DataSet *list = nullptr;
    TExpandComboBox *questionBox = nullptr;
    QAbstractButton *add = nullptr, *edit = nullptr, *remove = nullptr, *save = nullptr, *cancel = nullptr,
                    *refresh = nullptr;
    QWidget *panel = nullptr;
    QWidget *window = nullptr; // brought to the front after each warning
    QList<ColumnLimits::Field> texts; // the row's text columns shown in the panel

    struct Walk {
        std::function<void()> show;     // shows the current row in the panel at each step
        std::function<bool()> skip;     // the current row is neither validated, counted nor written
        std::function<bool()> validate; // false after warning about the current row
    };

    void SetEditing(bool editing) const;
    // The test every field handler makes before it touches the list.
    bool Editing() const;
    QString Quoted() const { return u'"' + question + u'"'; }

    void Load(const QString &registrationId) const;
    // "删除": a stored row is deleted and committed at once, a new one only leaves the list.
    void DeleteCurrent(const QString &registrationId) const;
    // "增加": false (after a warning) unless the case is saved and the answer is "是".
    bool MayAdd(const QString &registrationId) const;
    // "保存": writes every row of the walk, then the answer, in one transaction.
    void Save(const QString &registrationId, const Walk &walk) const;
    // Refuses, with a warning, to act for a case not saved yet.
    bool CaseSaved(const QString &registrationId) const;
    void Warn(const QString &text, QWidget *focus = nullptr) const;

    // While a save walks the rows it shows each one itself, so that an error in
    // showing ends the save; the handler of the current row stays out of it.
    mutable bool walking = false;

private:
    bool RowFits() const;
    void WriteRow(const QString &registrationId) const;
};
