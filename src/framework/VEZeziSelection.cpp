// The selection: the flags the commands act on, the list control's own selected
// rows, and the pane merged from the selected objects.
#include "framework/VEZezi.h"
#include "lib/WaitCursor.h"

#include <QListWidget>

// Keeps two records of which rows are selected, the flags and the list control's own selection,
// and derives the pane from them. Selecting or deselecting a row writes both; reading the list
// copies the control's state into the flags. Each route that changes the selection by command or
// reads it from the list ends by merging the flagged objects into the pane. Without a list control
// the flags alone answer every query. Row 0 stands for the empty slot, not an object.
bool VEZezi::listRowSelected(int row) const
{
    if (!controls.objList)
        return selectionFlags.at(size_t(row));
    const QListWidgetItem *item = controls.objList->item(row);
    return item && item->isSelected();
}

int VEZezi::listSelectedCount() const
{
    if (!controls.objList) {
        int n = 0;
        for (int row = 0; row <= objects.count; ++row)
            n += selectionFlags.at(size_t(row)) ? 1 : 0;
        return n;
    }
    return int(controls.objList->selectedItems().size());
}

void VEZezi::setListRowSelected(int row, bool on)
{
    if (!controls.objList)
        return;
    // A row outside the list gives a null item and is ignored.
    if (QListWidgetItem *item = controls.objList->item(row))
        item->setSelected(on);
}

// Also moves the focus, so a caller that selects several rows must save and restore it.
void VEZezi::SelectRow(int row)
{
    selectionFlags.at(size_t(row)) = true;
    setFocusRow(row);
    setListRowSelected(row, true);
}

void VEZezi::DeselectRow(int row)
{
    selectionFlags.at(size_t(row)) = false;
    setListRowSelected(row, false);
}

void VEZezi::DeselectAll()
{
    for (int row = 0; row <= objects.count; ++row) {
        if (selectionFlags.at(size_t(row)))
            DeselectRow(row);
    }
}

void VEZezi::ReadListSelection()
{
    if (controls.objList) {
        const int selected = listSelectedCount();
        const int focus = focusRow();
        if (selected == 0) {
            for (int row = 0; row <= objects.count; ++row)
                selectionFlags.at(size_t(row)) = false;
        } else if (selected == 1 && focus >= 0 && focus <= objects.count && listRowSelected(focus)) {
            // With the focus on the single selected row, that row is known without asking the
            // control about each one.
            for (int row = 0; row <= objects.count; ++row)
                selectionFlags.at(size_t(row)) = false;
            selectionFlags.at(size_t(focus)) = true;
        } else {
            for (int row = 0; row <= objects.count; ++row)
                selectionFlags.at(size_t(row)) = listRowSelected(row);
        }
    }
    ShowSelection();
}

void VEZezi::ShowSelection()
{
    // Row 0 counts as selected in the list but is no object, so it is taken off: rows 0 and 2
    // selected give 1.
    selectedCount = listSelectedCount() - (listRowSelected(0) ? 1 : 0);
    if (selectedCount > 0) {
        // Per field: the value all flagged objects share (first spelling wins when
        // they differ only in letter case), otherwise the mixed-value marker.
        for (int f = 1; f < ObjectRecord::FieldCount; ++f) {
            QString v = MixedValue;
            for (int i = 1; i <= objects.count; ++i) {
                if (!selectionFlags.at(size_t(i)))
                    continue;
                const QString &value = objects[i][f];
                if (value.compare(v, Qt::CaseInsensitive) == 0)
                    continue;
                if (v == MixedValue) {
                    v = value;
                } else {
                    v = MixedValue;
                    // Stopping here keeps the marker. With Red, Blue, Green, going on would take
                    // Green as if it were a first value.
                    break;
                }
            }
            pane[f] = v;
        }
    } else {
        pane = objects[0];
    }
    SetEditMode(EditMode::Filling);
    if (m_tool)
        m_tool->ShowObject();
    SetEditMode(EditMode::New);
}

void VEZezi::SelectAllCommand()
{
    if (ResolvePendingEdit())
        return;
    WaitCursor wait;
    SetListDrawing(false);
    const int focus = focusRow();
    DeselectRow(0);
    for (int row = 1; row <= objects.count; ++row) {
        if (!selectionFlags.at(size_t(row)))
            SelectRow(row);
    }
    // Each SelectRow moved the focus, so the row that had it gets it back.
    setFocusRow(focus);
    SetListDrawing(true);
    ShowSelection();
}

// Only the focus row's selection moves; other selected rows stay selected.
static void moveFocusSelection(VEZezi &e, int from, int to)
{
    e.SetListDrawing(false);
    e.DeselectRow(from);
    e.SelectRow(to);
    e.SetListDrawing(true);
}

void VEZezi::SelectNextCommand()
{
    if (ResolvePendingEdit())
        return;
    const int focus = focusRow();
    // On the last row nothing moves, but the pane is still refreshed.
    if (focus >= 0 && focus < objects.count)
        moveFocusSelection(*this, focus, focus + 1);
    ShowSelection();
}

void VEZezi::SelectPreviousCommand()
{
    if (ResolvePendingEdit())
        return;
    const int focus = focusRow();
    // From row 1 the move goes to row 0; from there, or without a focus row, nothing happens.
    if (focus <= 0)
        return;
    moveFocusSelection(*this, focus, focus - 1);
    ShowSelection();
}
