// The object list control, the selection flags and the pane merged from the
// selected objects.
#include "framework/editing/ObjectSelection.h"

#include "desktop/WaitCursor.h"

#include <QListWidget>

// ---- The list's rows ------------------------------------------------------------

void ObjectSelection::ClearObjectList()
{
    if (QListWidget *list = m_controls.objList) {
        list->clear();
        // Row 0 is a blank row that belongs to no object, which keeps row numbers equal to object
        // indexes from 1 up.
        list->addItem(QString());
        list->update();
    }
    // The flags are cleared while the old count still tells how many are in use; the count drops
    // to 0 last.
    for (int row = 0; row <= m_objects.count; ++row)
        m_flags.at(size_t(row)) = false;
    m_focusRow = -1;
    m_selectedCount = 0;
    m_objects.count = 0;
}

void ObjectSelection::addListRow(const QString &text)
{
    if (QListWidget *list = m_controls.objList)
        list->addItem(text);
}

void ObjectSelection::addListRows(const QStringList &texts)
{
    if (QListWidget *list = m_controls.objList)
        list->addItems(texts);
}

void ObjectSelection::setListRow(int row, const QString &text)
{
    if (QListWidget *list = m_controls.objList) {
        if (QListWidgetItem *item = list->item(row))
            item->setText(text);
    }
}

void ObjectSelection::insertListRow(int position, const QString &text)
{
    // The count already includes the new object. Inserting at 2 with a count of 4 moves flag 3 to
    // 4, then 2 to 3; going downwards keeps a flag from being overwritten before it is copied.
    for (int i = m_objects.count - 1; i >= position; --i)
        m_flags.at(size_t(i) + 1) = m_flags.at(size_t(i));
    m_flags.at(size_t(position)) = false;
    if (QListWidget *list = m_controls.objList)
        list->insertItem(position, text);
    setFocusRow(position);
}

void ObjectSelection::removeListRow(int index)
{
    // The count still includes the object being removed. Removing 2 of 4 copies flag 3 to 2 and 4
    // to 3, then clears 4.
    const int count = m_objects.count;
    for (int i = index; i < count; ++i)
        m_flags.at(size_t(i)) = m_flags.at(size_t(i) + 1);
    m_flags.at(size_t(count)) = false;
    // Read before the row is taken out, because the list control may move its current row by
    // itself when an item goes.
    const int focus = focusRow();
    if (QListWidget *list = m_controls.objList)
        delete list->takeItem(index);
    if (focus > index)
        setFocusRow(focus - 1);
}

int ObjectSelection::focusRow() const
{
    // The list's current row counts whenever there is a list; m_focusRow answers only without one.
    // Either gives -1 when no row has the focus.
    const QListWidget *list = m_controls.objList;
    return list ? list->currentRow() : m_focusRow;
}

void ObjectSelection::setFocusRow(int row)
{
    m_focusRow = row;
    if (QListWidget *list = m_controls.objList)
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

void ObjectSelection::setListDrawing(bool on)
{
    if (QListWidget *list = m_controls.objList)
        list->setUpdatesEnabled(on);
}

// ---- The list control's own selection ---------------------------------------------

bool ObjectSelection::listRowSelected(int row) const
{
    const QListWidget *list = m_controls.objList;
    // Without a list control the flags stand in for its selection.
    if (!list)
        return m_flags.at(size_t(row));
    const QListWidgetItem *item = list->item(row);
    return item && item->isSelected();
}

int ObjectSelection::listSelectedCount() const
{
    const QListWidget *list = m_controls.objList;
    if (!list) {
        int n = 0;
        // Row 0 is counted too, so ShowSelection takes it off again.
        for (int row = 0; row <= m_objects.count; ++row)
            n += m_flags.at(size_t(row)) ? 1 : 0;
        return n;
    }
    return int(list->selectedItems().size());
}

void ObjectSelection::setListRowSelected(int row, bool on)
{
    if (QListWidget *list = m_controls.objList) {
        if (QListWidgetItem *item = list->item(row))
            item->setSelected(on);
    }
}

// ---- The selection ----------------------------------------------------------------

void ObjectSelection::SelectRow(int row)
{
    // Flag, focus and list row change together, but the pane and m_selectedCount stay as they are
    // until ShowSelection runs.
    m_flags.at(size_t(row)) = true;
    setFocusRow(row);
    setListRowSelected(row, true);
}

void ObjectSelection::DeselectRow(int row)
{
    m_flags.at(size_t(row)) = false;
    setListRowSelected(row, false);
}

void ObjectSelection::DeselectAll()
{
    // Goes by the flags: a row selected only in the list control, not yet taken over by
    // ReadListSelection, is not touched.
    for (int row = 0; row <= m_objects.count; ++row) {
        if (m_flags.at(size_t(row)))
            DeselectRow(row);
    }
}

ObjectSelection::Marks ObjectSelection::marks() const
{
    return Marks{m_flags, focusRow()};
}

void ObjectSelection::setMarks(const Marks &marks)
{
    m_flags = marks.flags;
    for (int row = 0; row <= m_objects.count; ++row)
        setListRowSelected(row, m_flags.at(size_t(row)));
    // The list may be shorter than when the marks were taken: focus 5 with 3 objects becomes 3,
    // while -1 stays -1.
    setFocusRow(qMin(marks.focus, m_objects.count));
}

ObjectSelection::NamedMarks ObjectSelection::namedMarks() const
{
    // Names instead of row numbers let the selection be found again after objects have changed
    // places. Row 0 has no part in it.
    NamedMarks named;
    for (int row = 1; row <= m_objects.count; ++row)
        if (m_flags.at(size_t(row)))
            named.selected << m_objects[row][ObjectRecord::Name];
    const int focus = focusRow();
    if (focus > 0 && focus <= m_objects.count)
        named.focus = m_objects[focus][ObjectRecord::Name];
    return named;
}

bool ObjectSelection::selectNamed(const NamedMarks &marks)
{
    // Adds to the present selection without clearing it. When no name matches, nothing is changed
    // and the result is false.
    int first = 0;
    int focus = 0;
    for (int row = 1; row <= m_objects.count; ++row) {
        const QString &name = m_objects[row][ObjectRecord::Name];
        if (!marks.selected.contains(name, Qt::CaseInsensitive))
            continue;
        SelectRow(row);
        if (first == 0)
            first = row;
        if (focus == 0 && !marks.focus.isEmpty() && name.compare(marks.focus, Qt::CaseInsensitive) == 0)
            focus = row;
    }
    if (first == 0)
        return false;
    // SelectRow moved the focus to each match in turn, so it is set once more at the end. With
    // matches at rows 2 and 5, it goes to 5 if that one had the focus before, and to 2 if the
    // focused name is gone.
    setFocusRow(focus > 0 ? focus : first);
    return true;
}

void ObjectSelection::ReadListSelection()
{
    const int count = m_objects.count;
    // Copies what the user selected in the list into the flags, which the merge in ShowSelection
    // reads. Without a list the flags are already the selection.
    if (m_controls.objList) {
        const int selected = listSelectedCount();
        const int focus = focusRow();
        if (selected == 0) {
            // A lone selected row that also has the focus is flagged directly; other selections
            // are read row by row.
            for (int row = 0; row <= count; ++row)
                m_flags.at(size_t(row)) = false;
        } else if (selected == 1 && focus >= 0 && focus <= count && listRowSelected(focus)) {
            for (int row = 0; row <= count; ++row)
                m_flags.at(size_t(row)) = false;
            m_flags.at(size_t(focus)) = true;
        } else {
            for (int row = 0; row <= count; ++row)
                m_flags.at(size_t(row)) = listRowSelected(row);
        }
    }
    ShowSelection();
}

void ObjectSelection::ShowSelection()
{
    const ObjectList &objects = m_objects;
    PaneRecord &pane = m_pane;
    // The count comes from the list control but the merge below reads the flags, so both must
    // agree before this is called.
    m_selectedCount = listSelectedCount() - (listRowSelected(0) ? 1 : 0);
    if (m_selectedCount > 0) {
        // Per field: the value all flagged objects share (first spelling wins when
        // they differ only in letter case), otherwise the mixed-value marker.
        for (int f = 1; f < ObjectRecord::FieldCount; ++f) {
            // The marker also means "no value yet", so the first flagged object's value replaces
            // it. For "On", "on", "Off": v becomes "On", "on" matches it, "Off" differs, and the
            // marker is put back and the scan ends.
            QString v = MixedValue;
            for (int i = 1; i <= objects.count; ++i) {
                if (!m_flags.at(size_t(i)))
                    continue;
                const QString &value = objects[i][f];
                if (value.compare(v, Qt::CaseInsensitive) == 0)
                    continue;
                if (v == MixedValue) {
                    v = value;
                } else {
                    v = MixedValue;
                    break;
                }
            }
            pane[f] = v;
        }
    } else {
        // With no object selected, the pane takes the whole record in slot 0.
        pane = objects[0];
    }
    if (m_listener)
        m_listener->paneFilled();
}

void ObjectSelection::SelectAllCommand()
{
    // Asked before anything changes, since a pending edit belongs to the selection as it stands; a
    // refusal leaves everything as it was.
    if (m_listener && !m_listener->selectionMayChange())
        return;
    WaitCursor wait;
    setListDrawing(false);
    // SelectRow drags the focus along to each row it selects, so the focus is kept here and put
    // back after the loop.
    const int focus = focusRow();
    DeselectRow(0);
    for (int row = 1; row <= m_objects.count; ++row) {
        if (!m_flags.at(size_t(row)))
            SelectRow(row);
    }
    setFocusRow(focus);
    setListDrawing(true);
    ShowSelection();
}

// Only the focus row's selection moves; other selected rows stay selected.
void ObjectSelection::moveFocusSelection(int from, int to)
{
    setListDrawing(false);
    DeselectRow(from);
    SelectRow(to);
    setListDrawing(true);
}

void ObjectSelection::SelectNextCommand()
{
    if (m_listener && !m_listener->selectionMayChange())
        return;
    const int focus = focusRow();
    // On the last row, or without a focus row, nothing moves, yet the pane is still filled again.
    // EnterCommand relies on this after a Change, having set the mode to New first so that no
    // question comes up.
    if (focus >= 0 && focus < m_objects.count)
        moveFocusSelection(focus, focus + 1);
    ShowSelection();
}

void ObjectSelection::SelectPreviousCommand()
{
    if (m_listener && !m_listener->selectionMayChange())
        return;
    const int focus = focusRow();
    // Row 0 is the upper end: from row 1 the step goes to row 0 and the pane shows slot 0, and
    // from there it does nothing.
    if (focus <= 0)
        return;
    moveFocusSelection(focus, focus - 1);
    ShowSelection();
}
