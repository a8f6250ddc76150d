#pragma once
// Delete and Cut. With the focus in an editing field they act on the field's text
// like the same commands of any text box; otherwise on the objects selected in the
// list: Delete removes them, after a question when the option asks for one; Cut
// copies them to the clipboard first and removes them without a question. Each
// removal is announced to the tool, which may refuse it; the walk goes from the
// last object to the first, so that a removal moves only objects already visited.

#include "ToolHooks.h"

class ObjectEditor;

class DeleteCommands {
public:
    explicit DeleteCommands(ObjectEditor &editor) : m_editor(editor) { }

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

    ObjectEditor &m_editor;
    // True while the Delete key stroke is on its way to the field: the key must not
    // start the command once more.
    bool m_sendingKey = false;
};
