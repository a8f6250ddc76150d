#pragma once
// Finding, naming, storing, inserting and removing objects, keeping list rows,
// selection flags and ObjectList slots at the same indexes.

#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QPointer>
#include <QString>

class ObjectSelection;
class QWidget;
class ToolLink;
class UndoHistory;
struct ToolDescriptor;

// What FindName found: the object that has the name, or, when none has it, the
// position where a new object goes.
struct NameLookup {
    int index = 0;   // the object with the name; 0 when none has it
    int insertPosition = 0;   // right after the focus row; 0 when there is no focus row
    bool found() const { return index > 0; }
};

class ObjectOperations {
public:
    // The window's controls that the operations use: the main window, the owner of
    // their prompts.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
    };

    // Works on `objects` and their rows in `selection` through `pane`; a change
    // becomes a change of the document in `history`.
    ObjectOperations(ObjectList &objects, PaneRecord &pane, ObjectSelection &selection, UndoHistory &history,
                     const ToolLink &tool, const ToolDescriptor &descriptor, Controls controls)
        : m_objects(objects),
          m_pane(pane),
          m_selection(selection),
          m_history(history),
          m_tool(tool),
          m_descriptor(descriptor),
          m_controls(controls)
    {
    }

    // The object with that name (letter case ignored), or where a new one goes.
    NameLookup FindName(const QString &name) const;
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
    ObjectList &m_objects;
    PaneRecord &m_pane;
    ObjectSelection &m_selection;
    UndoHistory &m_history;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    Controls m_controls;
};
