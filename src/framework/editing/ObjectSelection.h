#pragma once
// The object list control and the selection. Row 0 of the list is the empty line,
// rows 1..count the objects, at the same indexes as the ObjectList's slots. The
// selection flags are what the commands act on; the list control keeps a
// selection of its own, which ReadListSelection takes over. The selected objects
// are merged into the pane, fields that differ becoming "...".

#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QListWidget;

// What the selection tells the one who edits the pane it fills (the edit cycle).
class SelectionListener {
public:
    virtual ~SelectionListener() = default;
    // Asked before a selection command changes the selection; false keeps it as
    // it is (an edit in progress that the user keeps).
    virtual bool selectionMayChange() = 0;
    // The pane was filled from the selection and is to be shown.
    virtual void paneFilled() = 0;
};

class ObjectSelection {
public:
    // The window's controls that the selection drives: the object list.
    struct Controls {
        const QPointer<QListWidget> &objList;
    };

    // The selection flags and the focus row, as a change history keeps them.
    struct Marks {
        std::array<bool, ObjectList::Capacity + 1> flags{};
        int focus = -1;
    };

    ObjectSelection(ObjectList &objects, PaneRecord &pane, Controls controls)
        : m_objects(objects), m_pane(pane), m_controls(controls)
    {
    }
    void setListener(SelectionListener *listener) { m_listener = listener; }

    // ---- The list's rows ----
    // Empties the list and the selection; row 0 (the empty line) is added again.
    void ClearObjectList();
    // Appends a row at the end of the list.
    void addListRow(const QString &text);
    // Appends rows at the end of the list in one step: the list lays itself out
    // once instead of once a row.
    void addListRows(const QStringList &texts);
    // Rewrites the text of row `row`.
    void setListRow(int row, const QString &text);
    // A row for the object just inserted at `position` (the ObjectList counts it
    // already): later rows and their flags move down one, the new row is not
    // selected and gets the focus.
    void insertListRow(int position, const QString &text);
    // Takes out the row of an object about to be removed (the ObjectList still
    // counts it): later rows and their flags move up one, the focus row with them.
    void removeListRow(int index);
    // The list's current row, -1 when there is none.
    int focusRow() const;
    void setFocusRow(int row);
    // Switches the list's drawing off and on around a run of changes.
    void setListDrawing(bool on);

    // ---- The selection ----
    // The selection flag of a row (SelectionFlags).
    bool isSelected(int row) const { return m_flags.at(size_t(row)); }
    // Objects selected when the pane was last filled (SelectedCount).
    int selectedCount() const { return m_selectedCount; }
    // For a caller that fills the pane from one object by itself rather than
    // through ShowSelection.
    void setSelectedCount(int count) { m_selectedCount = count; }
    void SelectRow(int row);
    void DeselectRow(int row);
    void DeselectAll();
    Marks marks() const;
    // Puts the flags and the focus row back, the list control's selection with
    // them; the pane is not filled.
    void setMarks(const Marks &marks);
    // The names of the selected objects and of the object the focus is on, by
    // which the selection is found again once the objects were read anew.
    struct NamedMarks {
        QStringList selected;
        QString focus;
    };
    NamedMarks namedMarks() const;
    // Selects the objects that have those names (letter case ignored), with the
    // focus on the one it was on, or else on the first of them; the pane is not
    // filled. False when none of them is there.
    bool selectNamed(const NamedMarks &marks);
    // Takes the list control's selection over into the flags and shows it.
    void ReadListSelection();
    // Merges the selected objects into the pane and tells the listener.
    void ShowSelection();
    void SelectAllCommand();
    void SelectNextCommand();
    void SelectPreviousCommand();

    // ---- The list control's own selection ----
    // (the flags stand in for it when no list is bound)
    bool listRowSelected(int row) const;
    int listSelectedCount() const;
    void setListRowSelected(int row, bool on);

private:
    void moveFocusSelection(int from, int to);

    ObjectList &m_objects;
    PaneRecord &m_pane;
    Controls m_controls;
    SelectionListener *m_listener = nullptr;
    std::array<bool, ObjectList::Capacity + 1> m_flags{};
    int m_selectedCount = 0;
    int m_focusRow = -1;   // used while no list control is bound
};
