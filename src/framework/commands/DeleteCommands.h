#pragma once
// Delete and Cut. With the focus in an editing field they act on the field's text
// like the same commands of any text box; otherwise on the objects selected in the
// list: Delete removes them, after a question when the option asks for one; Cut
// copies them to the clipboard first and removes them without a question. Each
// removal is announced to the tool, which may refuse it; the walk goes from the
// last object to the first, so that a removal moves only objects already visited.

#include "framework/editing/ToolHooks.h"

#include <QPointer>

class ClipboardCommands;
class EditCycle;
class ObjectOperations;
class ObjectSelection;
class QAction;
class QListWidget;
class ToolLink;
class UndoHistory;
struct EditorOptions;
struct ObjectList;
struct ToolDescriptor;

class DeleteCommands {
public:
    // The window's controls that Delete and Cut drive: the object list and the menu
    // item.
    struct Controls {
        const QPointer<QListWidget> &objList;
        const QPointer<QAction> &menuDelete;
    };

    // Removes the objects selected in `selection` through `objectOps`, one step of
    // `history`; Cut copies them with `clipboard` first. A field's text edited
    // is a change in `editCycle`.
    DeleteCommands(const ObjectList &objects, ObjectSelection &selection, ObjectOperations &objectOps,
                   EditCycle &editCycle, UndoHistory &history, ClipboardCommands &clipboard,
                   const ToolLink &tool, const ToolDescriptor &descriptor, const EditorOptions &options,
                   Controls controls)
        : m_objects(objects),
          m_selection(selection),
          m_objectOps(objectOps),
          m_editCycle(editCycle),
          m_history(history),
          m_clipboard(clipboard),
          m_tool(tool),
          m_descriptor(descriptor),
          m_options(options),
          m_controls(controls)
    {
    }

    void DeleteCommand();
    void CutCommand();
    void DeleteSelectedObjects();
    void CutSelectedObjects();

private:
    // Removes the selected objects, each after the tool's event `code`, until the
    // tool refuses one; returns the position of the first object removed (0: none).
    int removeSelected(ToolEventCode code);
    // After a removal: the selection read back, the row at `removedAt` (or the last
    // row, or the focus row when nothing was removed) selected when nothing is, the
    // tool told, the list drawn and shown again.
    void finishRemoval(int removedAt);
    // Delivers one Delete key stroke to the focused field, which deletes the
    // character after its caret.
    void deleteKeyToField();

    const ObjectList &m_objects;
    ObjectSelection &m_selection;
    ObjectOperations &m_objectOps;
    EditCycle &m_editCycle;
    UndoHistory &m_history;
    ClipboardCommands &m_clipboard;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    const EditorOptions &m_options;
    Controls m_controls;
    // True while the Delete key stroke is on its way to the field: the key must not
    // start the command once more.
    bool m_sendingKey = false;
};
