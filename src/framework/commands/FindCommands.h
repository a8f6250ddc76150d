#pragma once
// Find and Find Next of the Edit menu. Find asks for a search text and moves the
// selection to the next object that holds it in any of its fields; Find Next
// repeats the search after the focused object and goes on from the top. While a
// name is being typed (Rename, Add), Find instead selects every object whose name
// matches the typed name as a pattern. A search changes only the selection.

#include "model/ObjectRecord.h"

#include <QPointer>
#include <QString>

class EditCycle;
class ObjectSelection;
class QLineEdit;
class QWidget;
struct ObjectList;
struct ToolDescriptor;

class FindCommands {
public:
    // The window's controls that Find uses: the main window, beside which it asks,
    // and the name field.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
        const QPointer<QLineEdit> &attrName;
    };

    // Searches `objects` and moves `selection`; while the edit cycle is in another
    // mode than New or Change, Find matches the controls' name field (the pane's
    // name without one).
    FindCommands(const ObjectList &objects, const PaneRecord &pane, ObjectSelection &selection,
                 const EditCycle &editCycle, const ToolDescriptor &descriptor, Controls controls)
        : m_objects(objects),
          m_pane(pane),
          m_selection(selection),
          m_editCycle(editCycle),
          m_descriptor(descriptor),
          m_controls(controls)
    {
    }

    // The remembered search text: empty at start, kept for the program's life.
    const QString &findText() const { return m_findText; }

    void FindCommand();
    void FindNextCommand();

private:
    // Selects every object whose name matches the name field as a pattern.
    void selectByName();
    // The first object from `first` to the last that holds the pattern in one of
    // its fields as stored; 0 when none does.
    int firstMatch(int first, const QString &pattern) const;

    const ObjectList &m_objects;
    const PaneRecord &m_pane;
    ObjectSelection &m_selection;
    const EditCycle &m_editCycle;
    const ToolDescriptor &m_descriptor;
    Controls m_controls;
    QString m_findText;
};
