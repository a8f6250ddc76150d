// Confirming an edit: Enter in each mode, and the question that protects a
// pending edit.
#include "framework/editing/EditCycle.h"

#include "desktop/FocusHelpers.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/editing/ToolLink.h"
#include "model/ToolDescriptor.h"

#include <QLineEdit>

// Change: the pane goes to every selected object; each one keeps its own value
// where the pane shows the mixed-value marker.
bool EditCycle::applyToSelected()
{
    ObjectSelection &selection = m_selection;
    ToolHooks *tool = m_tool.tool();
    const PaneRecord edited = m_pane;
    for (int i = 1; i <= m_objects.count; ++i) {
        if (!selection.isSelected(i))
            continue;
        // The tool reads the pane back and resolves the marker for object i; it
        // starts from the pane as edited, not as completed for the object before.
        m_pane = edited;
        if (tool && !tool->ApplyPane(i))
            return false;
        if (m_tool.event(ToolEventCode::Change) == ToolEventResult::No)
            return false;
        m_objectOps.StoreObject(i);
        selection.setListRow(i, m_tool.listText(i));
        selection.SelectRow(i);
    }
    return true;
}

// The end of a rename or an add: the row selected and shown, the list drawn again.
void EditCycle::finishStored(int row)
{
    ObjectSelection &selection = m_selection;
    selection.SelectRow(row);
    m_tool.event(ToolEventCode::ObjectsChanged);
    selection.ShowSelection();
    selection.setListDrawing(true);
}

void EditCycle::EnterCommand()
{
    ObjectSelection &selection = m_selection;
    ObjectOperations &ops = m_objectOps;
    ToolHooks *tool = m_tool.tool();
    // An edit confirmed is a step of its own, also when confirmed on the way into
    // another command.
    UndoHistory::Step step(m_history, stepName(), UndoHistory::Step::Nesting::Own);
    switch (m_mode) {
    case EditMode::New: {
        if (selection.selectedCount() != 1) {
            selection.DeselectAll();
            selection.SelectRow(qMax(selection.focusRow(), 0));
            selection.ShowSelection();
        }
        FocusSelectAll(m_controls.attrName);
        SetEditMode(EditMode::Add);
        return;
    }
    case EditMode::Change: {
        if (CheckSelectionCount(SelectionCheck::OneOrMore) < 1)
            return;
        selection.setListDrawing(false);
        const bool ok = applyToSelected();
        selection.setListDrawing(true);
        if (!ok)
            return;
        if (m_tool.event(ToolEventCode::ObjectsChanged) == ToolEventResult::No)
            return;
        SetEditMode(EditMode::New);
        if (selection.listSelectedCount() == 1 && m_options.optionChangeSelNext)
            selection.SelectNextCommand();
        else
            selection.ShowSelection();
        return;
    }
    case EditMode::Rename: {
        if (CheckSelectionCount(SelectionCheck::ExactlyOne) != 1)
            return;
        int i = 1;
        while (i <= m_objects.count && !selection.isSelected(i))
            ++i;
        if (i > m_objects.count)
            return;
        if (tool && !tool->ApplyPane(i))
            return;
        QString oldName = m_objects[i][ObjectRecord::Name];
        if (oldName.compare(m_pane[ObjectRecord::Name], Qt::CaseInsensitive) != 0 && ops.NewObjectName() < 1)
            return;
        const int p = i;   // the object keeps its place in the list
        if (m_tool.event(ToolEventCode::Rename, oldName) == ToolEventResult::No)
            return;
        selection.setListDrawing(false);
        ops.RemoveObject(i);
        i = i + 1;
        ops.InsertObject(p);
        finishStored(m_options.optionChangeSelNext ? qMin(i, m_objects.count) : p);
        return;
    }
    case EditMode::Add: {
        if (m_descriptor.proposeDefaultNames >= 1 && !m_nameTyped) {
            SetEditMode(EditMode::Filling);
            m_tool.event(ToolEventCode::ProposeName);
            if (m_controls.attrName)
                m_controls.attrName->setText(m_pane[ObjectRecord::Name]);
            SetEditMode(EditMode::Add);
            m_nameTyped = true;
        }
        if (tool && !tool->ApplyPane(0))
            return;
        const int p = ops.NewObjectName();
        if (p == 0)
            return;
        if (m_tool.event(ToolEventCode::Add) == ToolEventResult::No)
            return;
        selection.setListDrawing(false);
        ops.InsertObject(p);
        selection.DeselectAll();
        finishStored(p);
        return;
    }
    case EditMode::Filling: return;
    }
}

bool EditCycle::ResolvePendingEdit()
{
    ObjectSelection &selection = m_selection;
    if (m_mode == EditMode::New || m_document.isReadOnly())
        return false;
    const MessageButton answer = MsgYesNoCancel(QStringLiteral("Do you wish to keep the ongoing ")
                                                + m_enterCaption + QStringLiteral("."));
    if (answer == MessageButton::Yes) {
        // Confirm the edit on the selection it belongs to; afterwards a Change
        // gives the user's new selection back.
        const EditMode mode = m_mode;
        const int focus = selection.focusRow();
        std::array<bool, ObjectList::Capacity + 1> shown{};
        const int rows = m_objects.count;
        for (int row = 0; row <= rows; ++row) {
            shown.at(size_t(row)) = selection.listRowSelected(row);
            selection.setListRowSelected(row, selection.isSelected(row));
        }
        EnterCommand();
        if (m_mode != EditMode::New)
            return true;
        if (mode == EditMode::Change) {
            selection.setFocusRow(focus);
            for (int row = 0; row <= rows; ++row)
                selection.setListRowSelected(row, shown.at(size_t(row)));
        }
        return false;
    }
    if (answer == MessageButton::No) {
        UndoCommand();
        return false;
    }
    for (int row = 0; row <= m_objects.count; ++row)
        selection.setListRowSelected(row, selection.isSelected(row));
    return true;
}
