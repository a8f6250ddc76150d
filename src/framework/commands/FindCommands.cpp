// Find, Find Next and the selection by name.
#include "framework/commands/FindCommands.h"

#include "core/NamePattern.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/TextPrompt.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/ObjectSelection.h"
#include "model/ObjectList.h"
#include "model/ToolDescriptor.h"

#include <QLineEdit>

void FindCommands::FindCommand()
{
    const EditMode mode = m_editCycle.mode();
    if (mode != EditMode::New && mode != EditMode::Change) {
        selectByName();
        return;
    }
    // A cancelled prompt answers the empty text: the next Find Next asks again.
    m_findText = PromptText(QStringLiteral("Enter the text to find ."), QStringLiteral("Find"), m_findText,
                            m_controls.mainWindow);
    if (!m_findText.isEmpty())
        FindNextCommand();
}

void FindCommands::FindNextCommand()
{
    if (m_findText.isEmpty()) {
        FindCommand();
        return;
    }
    ObjectSelection &selection = m_selection;
    // After the focused object; from the first one when the focus is on the empty
    // line or nowhere. The empty line is no object and is never found.
    const int start = std::max(selection.focusRow() + 1, 1);
    const QString pattern = QLatin1Char('*') + m_findText + QLatin1Char('*');

    selection.setListDrawing(false);
    int found = firstMatch(start, pattern);
    // Once more from the top, which also finds the focused object when it is the
    // only match.
    if (found == 0 && start >= 2)
        found = firstMatch(1, pattern);
    if (found == 0) {
        selection.setListDrawing(true);
        MsgNotice(QStringLiteral("Can not find the text '") + m_findText + QStringLiteral(" '."));
        return;
    }
    selection.DeselectAll();
    selection.SelectRow(found);
    selection.setListDrawing(true);
    selection.ShowSelection();
}

int FindCommands::firstMatch(int first, const QString &pattern) const
{
    const ObjectList &objects = m_objects;
    for (int i = first; i <= objects.count; ++i) {
        for (int f = ObjectRecord::Name; f < ObjectRecord::FieldCount; ++f) {
            if (matchesNamePattern(objects[i][f], pattern))
                return i;
        }
    }
    return 0;
}

void FindCommands::selectByName()
{
    const QLineEdit *nameField = m_controls.attrName;
    m_findText = nameField ? nameField->text() : m_pane[ObjectRecord::Name];

    ObjectSelection &selection = m_selection;
    const ObjectList &objects = m_objects;
    bool matched = false;
    selection.setListDrawing(false);
    for (int i = 1; i <= objects.count; ++i) {
        if (!matchesNamePattern(objects[i][ObjectRecord::Name], m_findText))
            continue;
        if (!matched)
            selection.DeselectAll();
        matched = true;
        selection.SelectRow(i);
    }
    selection.setListDrawing(true);
    // Ends the edit in progress: the pane shows the selection again in mode New.
    selection.ShowSelection();
    if (!matched)
        MsgNotice(QStringLiteral("No ") + m_descriptor.kindSingular + QStringLiteral(" matching '")
                  + m_findText + QStringLiteral("' can be found."));
}
