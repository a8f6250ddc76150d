// The object list control: row 0 is the empty line, rows 1..count the objects.
#include "framework/VEZezi.h"

#include <QListWidget>

// Wraps the list control so that callers need not test for it: without one, row changes are
// skipped and the focus row is kept in m_focusRow.
void VEZezi::ClearObjectList()
{
    if (controls.objList) {
        controls.objList->clear();
        controls.objList->addItem(QString());
        controls.objList->update();
    }
    // Runs before the count drops to 0, as the old count bounds the flags to clear.
    for (int row = 0; row <= objects.count; ++row)
        selectionFlags.at(size_t(row)) = false;
    m_focusRow = -1;
    selectedCount = 0;
    objects.count = 0;
}

void VEZezi::AddListRow(const QString &text)
{
    if (controls.objList)
        controls.objList->addItem(text);
}

void VEZezi::SetListRow(int row, const QString &text)
{
    if (!controls.objList)
        return;
    if (QListWidgetItem *item = controls.objList->item(row))
        item->setText(text);
}

int VEZezi::focusRow() const
{
    return controls.objList ? controls.objList->currentRow() : m_focusRow;
}

void VEZezi::setFocusRow(int row)
{
    m_focusRow = row;
    // NoUpdate moves the current row without touching the selection.
    if (controls.objList)
        controls.objList->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

void VEZezi::SetListDrawing(bool on)
{
    // A plain switch, not a counter: one call with true ends any earlier off.
    if (controls.objList)
        controls.objList->setUpdatesEnabled(on);
}
