#pragma once

#include "platform/report/ReportTemplate.h"

#include <QObject>
#include <QUndoStack>
#include <compare>
#include <functional>

namespace Report {

// Where an item sits in the template's tree: a page among the root's
// children, a band among the page's, an object among the band's (-1: the band).
struct ItemPath {
    int page = -1, band = -1, object = -1;
    bool IsBand() const { return object < 0; }
    ItemPath Band() const { return {page, band, -1}; }
    auto operator<=>(const ItemPath &) const = default;
};

// The template a designer edits: the element tree it was read into, every
// change to it undoable, the items selected, the file it saves to and what
// that file held when it was last read or written.
class DesignDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(const ReportTemplate &loaded, QObject *parent = nullptr);

    const Element &Root() const { return root; }
    const Element &Item(const ItemPath &path) const;
    bool IsValid(const ItemPath &path) const;
    QList<int> Pages() const;                    // the report pages among the root's children
    QList<ItemPath> Bands(int page) const;
    const ReportTemplate &Typed() const { return typed; } // the tree as the engine reads it
    const ReportPage *TypedPage(int page) const;          // a report page of the root as the engine reads it; none for another child
    // Where a band or object lies on its page's design, in units.
    QRectF DesignRect(const ItemPath &path) const;
    QRectF PrintableRect(int page) const;
    // A name of the given stem that no element of the report bears yet: "Memo12".
    QString NewName(const QString &stem) const { return NameFreeIn(root, stem); }
    static QString NameFreeIn(const Element &root, const QString &stem);

    // One undoable change: the function edits the tree, the stack keeps the tree before and after.
    void Edit(const QString &what, const std::function<void(Element &root)> &change);
    // A change made in steps (a drag) that undoes as one.
    void BeginLive();
    void Live(const std::function<void(Element &root)> &change);
    void CommitLive(const QString &what);
    QUndoStack &UndoStack() { return undo; }

    const QList<ItemPath> &Selection() const { return selection; }
    void Select(const QList<ItemPath> &items);

    const QString &FileName() const { return fileName; }
    bool IsModified() const { return !undo.isClean(); }
    // Writes the tree to the file (atomically) and remembers it; throws ReportError.
    void SaveAs(const QString &file);
    // Whether the file now holds something else than what was last read, written or kept.
    bool ChangedOnDisk() const;
    // What the file holds now is known: it no longer counts as a change.
    void KeepChangeOnDisk();
    // A change on disk the user has not been told of yet; being told of it.
    bool UntoldChangeOnDisk() const;
    void TellChangeOnDisk();
    // The file as read again: the tree, with nothing to undo and nothing selected.
    void Reload(const ReportTemplate &loaded);

    static Element &ItemIn(Element &root, const ItemPath &path);
    // Writes a number attribute unless it already reads as that value, however written
    // (absent reads as the fallback).
    static void SetNumber(Element &e, const QString &name, double value, double fallback = 0);
    static void SetRect(Element &e, const QRectF &rect);

signals:
    void Changed();           // the tree changed (an edit, an undo, a redo)
    void SelectionChanged();

private:
    friend class TreeCommand;
    void Replace(const Element &tree);
    void Reread(); // after a change of the tree
    bool PruneSelection();

    Element root;
    ReportTemplate typed;
    std::optional<Element> liveStart;
    QString fileName;
    QByteArray fileStamp, toldStamp;
    QUndoStack undo;
    QList<ItemPath> selection;
};

}
