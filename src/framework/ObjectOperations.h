#pragma once
// Finding, naming, storing, inserting and removing objects, keeping list rows,
// selection flags and ObjectList slots at the same indexes.

#include <QString>

class ObjectEditor;

class ObjectOperations {
public:
    explicit ObjectOperations(ObjectEditor &editor) : m_editor(editor) { }

    // > 0: the object with that name (letter case ignored); <= 0: minus the
    // position where a new object goes (right after the focus row).
    int FindName(const QString &name) const;
    // The name, or the fallback when it is empty, made free by counting up its
    // number part: Channel1 -> Channel2, Port -> Port1, Line09 -> Line10.
    QString UniqueName(const QString &name, const QString &fallback) const;
    // The pane into object `index`; the document is modified.
    void StoreObject(int index);
    void LoadPaneFrom(int index);
    // The pane as a new object at `position`, with its list row.
    void InsertObject(int position);
    void RemoveObject(int index);
    // Settles the pane's name for an object to be added: the position, or 0 when
    // refused (capacity, or a name conflict the user gave up on).
    int NewObjectName();

private:
    ObjectEditor &m_editor;
};
