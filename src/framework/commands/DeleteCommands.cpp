// Delete and Cut, on the focused field's text or on the selected objects.
#include "framework/commands/DeleteCommands.h"

#include "desktop/FocusHelpers.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/commands/ClipboardCommands.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "model/ToolDescriptor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

void DeleteCommands::DeleteCommand()
{
    if (m_sendingKey)
        return;
    if (!m_clipboard.FieldFocused()) {
        DeleteSelectedObjects();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    if (!HasSelText(focus))
        return;
    if (!selText(focus).isEmpty())
        replaceSelText(focus, QString());
    else
        deleteKeyToField();
    m_editCycle.FieldChanged(nullptr);
}

void DeleteCommands::deleteKeyToField()
{
    QWidget *focus = QApplication::focusWidget();
    QAction *menuDelete = m_controls.menuDelete;
    const bool wasEnabled = menuDelete && menuDelete->isEnabled();
    if (menuDelete)
        menuDelete->setEnabled(false);
    m_sendingKey = true;
    // Sent straight to the field: it is handled before this returns, and never
    // reaches the menu item whose shortcut is the same key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &release);
    m_sendingKey = false;
    if (menuDelete)
        menuDelete->setEnabled(wasEnabled);
}

void DeleteCommands::CutCommand()
{
    if (!m_clipboard.FieldFocused()) {
        CutSelectedObjects();
        return;
    }
    if (!HasSelText(QApplication::focusWidget()))
        return;
    m_clipboard.CopyCommand();
    DeleteCommand();
    m_editCycle.FieldChanged(nullptr);
}

void DeleteCommands::DeleteSelectedObjects()
{
    if (m_options.optionDelete
        && !MsgYesNo(QStringLiteral("Do you wish to delete the selected ") + m_descriptor.kindSingular
                     + QStringLiteral("(s) ?")))
        return;
    WaitCursor wait;
    UndoHistory::Step step(m_history, QStringLiteral("Delete"));
    m_selection.setListDrawing(false);
    finishRemoval(removeSelected(ToolEventCode::Delete));
}

void DeleteCommands::CutSelectedObjects()
{
    // The objects go to the clipboard first; with none selected nothing is removed.
    if (!m_clipboard.CopySelectedObjects())
        return;
    UndoHistory::Step step(m_history, QStringLiteral("Cut"));
    m_selection.setListDrawing(false);
    finishRemoval(removeSelected(ToolEventCode::Cut));
}

int DeleteCommands::removeSelected(ToolEventCode code)
{
    ObjectSelection &selection = m_selection;
    ObjectOperations &ops = m_objectOps;
    int removedAt = 0;
    for (int i = m_objects.count; i >= 1; --i) {
        if (!selection.isSelected(i))
            continue;
        ops.LoadPaneFrom(i);
        if (m_tool.objectEvent(code, i) == ToolEventResult::No)
            break;
        ops.RemoveObject(i);
        removedAt = i;
    }
    return removedAt;
}

// The row at the place of the first object removed is selected: the object that
// followed it, or the last one when the list ended there. Whether a question was
// asked before, and where the list's focus went meanwhile, makes no difference.
void DeleteCommands::finishRemoval(int removedAt)
{
    ObjectSelection &selection = m_selection;
    selection.ReadListSelection();
    const int row = removedAt > 0 ? std::min(removedAt, m_objects.count) : selection.focusRow();
    if (selection.selectedCount() == 0 && row >= 0)
        selection.SelectRow(row);
    m_tool.event(ToolEventCode::ObjectsChanged);
    if (QListWidget *list = m_controls.objList)
        list->setFocus(Qt::OtherFocusReason);
    selection.setListDrawing(true);
    selection.ShowSelection();
}
