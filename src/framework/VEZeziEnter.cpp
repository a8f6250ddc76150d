// Confirming an edit: Enter in each mode, the name check for new and renamed
// objects, and the question that protects a pending edit.
#include "framework/VEZezi.h"
#include "lib/GenSub1.h"
#include "lib/TAVlibDLL.h"

#include <QLineEdit>


// Turns the pane into stored objects according to the edit mode. EnterCommand opens an add from
// New, writes a Change to the selected objects, and for Rename and Add has NewObjectName check a
// new name before the slot is filled. The tool can refuse at ApplyPane or at an event; an early
// return then leaves the edit open in its mode. ResolvePendingEdit runs EnterCommand on the user's
// behalf and reads editMode afterwards to learn whether the edit went through.
int VEZezi::NewObjectName()
{
    const QString &kind = descriptor.kindSingular;
    if (objects.count >= ObjectList::Capacity) {
        MsgNotice(QStringLiteral("Can not add more ") + kind + QStringLiteral("s. The maximum number of ") + kind
                  + QStringLiteral("s is ") + QString::number(ObjectList::Capacity) + QStringLiteral("."));
        return 0;
    }
    // A reference into the pane: a name proposed by the tool or typed at the prompt lands directly
    // in the record that InsertObject stores.
    QString &name = pane[ObjectRecord::Name];
    if (descriptor.proposeDefaultNames > 0 && name.isEmpty() && m_tool) {
        QString text;
        m_tool->ToolEvent(ToolEventCode::ProposeName, text);
    }
    const QString startingName = name;
    for (;;) {
        const QString tried = name;
        const int r = FindName(tried);
        // FindName returns minus the insert position: focus row 3 gives -4 and so position 4,
        // while no focus row gives 0, which must become 1 because 0 means refused here.
        if (r < 1)
            return -r > 0 ? -r : 1;   // no focus row: at the top, as from row 0
        if (m_tool) {
            QString text;
            m_tool->ToolEvent(ToolEventCode::ProposeName, text);
        }
        const QString proposal = name;
        const int answer = MsgYesNoCancel(QStringLiteral("The ") + kind + QStringLiteral(" ") + tried
                                          + QStringLiteral(" already exists.")
                                          + QStringLiteral(" Do you wish to use the name ") + proposal
                                          + QStringLiteral(" instead?"));
        // The proposal is already in the pane, and the next round checks it like any other name.
        if (answer == ButtonYes)
            continue;
        if (answer != ButtonNo)
            return 0;
        const QString typed = PromptText(QStringLiteral("Enter a new ") + kind + QStringLiteral(" name.") + CrLf + CrLf
                                             + QStringLiteral("(") + QStringLiteral("Original name: ") + startingName
                                             + QStringLiteral(")"),
                                         QStringLiteral("New ") + kind + QStringLiteral(" name."), proposal,
                                         controls.mainWindow);
        if (typed.isEmpty())
            return 0;
        name = typed;
    }
}

// Change: the pane goes to every selected object; each one keeps its own value
// where the pane shows the mixed-value marker.
static bool applyToSelected(VEZezi &e, ToolHooks *tool)
{
    const PaneRecord edited = e.pane;
    for (int i = 1; i <= e.objects.count; ++i) {
        if (!e.selectionFlags.at(size_t(i)))
            continue;
        // The tool reads the pane back and resolves the marker for object i; it
        // starts from the pane as edited, not as completed for the object before.
        e.pane = edited;
        if (tool && !tool->ApplyPane(i))
            return false;
        e.currentObject = i;
        QString text;
        if (tool && tool->ToolEvent(ToolEventCode::Change, text) == EventNo)
            return false;
        e.StoreObject(i);
        e.SetListRow(i, tool ? tool->ObjectListText(i) : e.pane[ObjectRecord::Name]);
        e.SelectRow(i);
    }
    return true;
}

// The end of a rename or an add: the row selected and shown, the list drawn again.
static void finishStored(VEZezi &e, ToolHooks *tool, int row)
{
    e.SelectRow(row);
    QString text;
    if (tool)
        tool->ToolEvent(ToolEventCode::ObjectsChanged, text);
    e.ShowSelection();
    e.SetListDrawing(true);
}

void VEZezi::EnterCommand()
{
    QString text;
    switch (editMode) {
    case EditMode::New: {
        if (selectedCount != 1) {
            DeselectAll();
            SelectRow(qMax(focusRow(), 0));
            ShowSelection();
        }
        FocusSelectAll(controls.attrName);
        SetEditMode(EditMode::Add);
        return;
    }
    case EditMode::Change: {
        if (CheckSelectionCount(1) < 1)
            return;
        SetListDrawing(false);
        const bool ok = applyToSelected(*this, m_tool);
        // Drawing comes back on before the result is tested, so a refusal does not leave the list
        // frozen.
        SetListDrawing(true);
        if (!ok)
            return;
        if (m_tool && m_tool->ToolEvent(ToolEventCode::ObjectsChanged, text) == EventNo)
            return;
        SetEditMode(EditMode::New);
        if (listSelectedCount() == 1 && options.optionChangeSelNext)
            SelectNextCommand();
        else
            ShowSelection();
        return;
    }
    case EditMode::Rename: {
        if (CheckSelectionCount(2) != 1)
            return;
        int i = 1;
        while (i <= objects.count && !selectionFlags.at(size_t(i)))
            ++i;
        if (i > objects.count)
            return;
        if (m_tool && !m_tool->ApplyPane(i))
            return;
        QString oldName = objects[i][ObjectRecord::Name];
        // Port1 to PORT1 skips the name check: FindName ignores letter case and would report the
        // object itself as a conflict.
        if (oldName.compare(pane[ObjectRecord::Name], Qt::CaseInsensitive) != 0 && NewObjectName() < 1)
            return;
        const int p = i;   // the object keeps its place in the list
        currentObject = p;
        if (m_tool && m_tool->ToolEvent(ToolEventCode::Rename, oldName) == EventNo)
            return;
        SetListDrawing(false);
        // Removing and inserting at the same index replaces the slot: with five objects and i = 2,
        // objects 3 to 5 move down and back up. With optionChangeSelNext the row selected next is
        // then 3, while for i = 5 qMin holds 6 to 5.
        RemoveObject(i);
        i = i + 1;
        InsertObject(p);
        finishStored(*this, m_tool, options.optionChangeSelNext ? qMin(i, objects.count) : p);
        return;
    }
    case EditMode::Add: {
        if (descriptor.proposeDefaultNames >= 1 && !nameTyped) {
            // Filling keeps FieldChanged and NameChanged from reacting while the name is put in
            // the field. Going back to Add clears nameTyped, so it is set again afterwards; a
            // repeated Enter then keeps this name.
            SetEditMode(EditMode::Filling);
            if (m_tool)
                m_tool->ToolEvent(ToolEventCode::ProposeName, text);
            if (controls.attrName)
                controls.attrName->setText(pane[ObjectRecord::Name]);
            SetEditMode(EditMode::Add);
            nameTyped = true;
        }
        if (m_tool && !m_tool->ApplyPane(0))
            return;
        const int p = NewObjectName();
        currentObject = p;
        if (p == 0)
            return;
        if (m_tool && m_tool->ToolEvent(ToolEventCode::Add, text) == EventNo)
            return;
        SetListDrawing(false);
        InsertObject(p);
        // InsertObject shifted the old selection flags along with their objects, so the old
        // selection is dropped only now, before the new row is selected.
        DeselectAll();
        finishStored(*this, m_tool, p);
        return;
    }
    case EditMode::Filling:
        return;
    }
}

bool VEZezi::ResolvePendingEdit()
{
    if (editMode == EditMode::New || readOnlyMode)
        return false;
    const int answer = MsgYesNoCancel(QStringLiteral("Do you wish to keep the ongoing ") + m_enterCaption
                                      + QStringLiteral("."));
    if (answer == ButtonYes) {
        // Confirm the edit on the selection it belongs to; afterwards a Change
        // gives the user's new selection back.
        const EditMode mode = editMode;
        const int focus = focusRow();
        std::array<bool, ObjectList::Capacity + 1> shown{};
        const int rows = objects.count;
        // The list may already show a new selection while selectionFlags still holds the one being
        // edited; the control is set back so that EnterCommand finds both in agreement.
        for (int row = 0; row <= rows; ++row) {
            shown.at(size_t(row)) = listRowSelected(row);
            setListRowSelected(row, selectionFlags.at(size_t(row)));
        }
        EnterCommand();
        // Another mode here means the edit was refused or cancelled and is still open.
        if (editMode != EditMode::New)
            return true;
        // A Change leaves the number of rows alone, so the saved rows still fit; a rename or an
        // add selects its own row.
        if (mode == EditMode::Change) {
            setFocusRow(focus);
            for (int row = 0; row <= rows; ++row)
                setListRowSelected(row, shown.at(size_t(row)));
        }
        return false;
    }
    if (answer == ButtonNo) {
        UndoCommand();
        return false;
    }
    // Cancel: the newly clicked selection is dropped and the edit goes on with its own.
    for (int row = 0; row <= objects.count; ++row)
        setListRowSelected(row, selectionFlags.at(size_t(row)));
    return true;
}
