// The edit cycle's state: the mode, the Enter and Undo controls that show it, and
// the pane's change notifications that start an edit.
#include "framework/editing/EditCycle.h"

#include "desktop/FocusHelpers.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/editing/ToolLink.h"
#include "model/ToolDescriptor.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// Tracks which kind of edit the pane is in and keeps the Enter and Undo controls in step with it.
// Change notices from the fields and the name move the mode from New to Change, Rename or Add,
// depending on how many objects are selected. Every move goes through SetEditMode, which also has
// the history refresh its commands. While the pane is being filled, a mode of its own makes those
// notices count for nothing, and New follows once that is done.
QString EditCycle::enterCaption(EditMode mode) const
{
    switch (mode) {
    case EditMode::New: return QStringLiteral("New");
    case EditMode::Change: return QStringLiteral("Change");
    case EditMode::Rename: return QStringLiteral("Rename");
    case EditMode::Add: return QStringLiteral("Add");
    case EditMode::Filling: break;
    }
    // Filling has no caption of its own: the one last put on the button stays.
    return m_enterCaption;
}

QString EditCycle::stepName() const
{
    // The name of a single kind of change is used only in Change mode; otherwise the step is
    // called what the Enter button says.
    return m_mode == EditMode::Change && !m_changeName.isEmpty() ? m_changeName : enterCaption(m_mode);
}

QStringList EditCycle::enterCaptions() const
{
    return {enterCaption(EditMode::New), enterCaption(EditMode::Change), enterCaption(EditMode::Rename),
            enterCaption(EditMode::Add)};
}

void EditCycle::SetEditMode(EditMode mode)
{
    const QString &kind = m_descriptor.kindSingular;
    QString toolTip;
    switch (mode) {
    case EditMode::New: toolTip = QStringLiteral("Create a new ") + kind + QStringLiteral(" (Enter)"); break;
    case EditMode::Change:
        toolTip =
            QStringLiteral("Confirm the changes to the selected ") + kind + QStringLiteral("(s) (Enter)");
        break;
    case EditMode::Rename:
        toolTip = QStringLiteral("Confirm the new name and changes to the selected ") + kind
                  + QStringLiteral(" (Enter)");
        break;
    case EditMode::Add:
        toolTip = QStringLiteral("Confirm to add the new ") + kind + QStringLiteral(" (Enter)");
        break;
    case EditMode::Filling: break;
    }
    // The button is left alone while filling and when it says New already, so going from one
    // object to the next does not set the same texts again.
    if (mode != EditMode::Filling && !(mode == EditMode::New && m_enterCaption == enterCaption(mode))) {
        m_enterCaption = enterCaption(mode);
        if (QPushButton *enter = m_controls.buttonEnter) {
            enter->setText(m_enterCaption);
            enter->setToolTip(toolTip);
            enter->setAccessibleName(m_enterCaption);
        }
    }
    // The notice only informs: the mode is still entered afterwards, and Enter stays disabled for
    // a read-only document. It comes before m_mode is set, so the old mode holds while it is
    // given.
    if ((mode == EditMode::Change || mode == EditMode::Rename) && m_document.isReadOnly())
        MsgNotice(QStringLiteral("Changes made when in read-only mode can not be saved."));
    // Entering Add starts with the name as not typed; NameChanged sets the flag after this call,
    // and in the other order it would be lost.
    if (mode == EditMode::Add)
        m_nameTyped = false;
    if (mode != EditMode::Change)
        m_changeName.clear();

    // Stored before the controls are refreshed, so that what they ask about a pending edit is
    // answered for the new mode.
    m_mode = mode;
    UpdateEnterEnabled();
    if (m_controls.buttonUndo)
        m_controls.buttonUndo->setEnabled(editPending());
    // The menu's Undo abandons the edit too, or takes back the last change.
    m_history.updateCommands();
}

void EditCycle::paneFilled()
{
    // ShowObject sets the fields, and their change notices would look like typing by the user; in
    // this mode FieldChanged and NameChanged start no edit. The return to New must come after it.
    SetEditMode(EditMode::Filling);
    if (ToolHooks *tool = m_tool.tool())
        tool->ShowObject();
    SetEditMode(EditMode::New);
}

void EditCycle::UpdateEnterEnabled()
{
    if (m_controls.buttonEnter)
        m_controls.buttonEnter->setEnabled(!m_document.isReadOnly());
}

void EditCycle::FieldChanged(QWidget *control, const QString &change)
{
    // The first change names the step, and a different one takes the name away for good: "A", "A"
    // keeps "A", but "A", "B", "A" ends with none, so stepName falls back to "Change". Without a
    // selection the mode stays New.
    if (m_mode == EditMode::New && m_selection.selectedCount() > 0) {
        SetEditMode(EditMode::Change);
        m_changeName = change;
    } else if (change != m_changeName) {
        m_changeName.clear();
    }
    // A null control can still start the edit above; only the colour below needs a widget.
    if (!control || m_mode == EditMode::Filling)
        return;
    // The menu's Undo now takes back the typing.
    m_history.updateCommands();
    // A field that showed a grey placeholder turns normal once edited.
    const QColor normal = QApplication::palette(control).color(QPalette::Text);
    if (control->palette().color(QPalette::Text) != normal) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Text, normal);
        control->setPalette(palette);
    }
}

void EditCycle::NameChanged()
{
    if (m_mode == EditMode::Filling)
        return;
    // The menu's Undo now takes back the typing.
    m_history.updateCommands();
    // Add and Rename are kept once begun, whereas a Change under way can still become a Rename
    // when the name is touched too.
    switch (m_mode) {
    case EditMode::Rename:
    case EditMode::Filling: return;
    case EditMode::Add: m_nameTyped = true; return;
    case EditMode::New:
    case EditMode::Change: break;
    }
    const int selected = m_selection.selectedCount();
    if (selected == 0) {
        SetEditMode(EditMode::Add);
        m_nameTyped = true;
    } else if (selected == 1) {
        SetEditMode(EditMode::Rename);
    } else {
        // With several objects selected one name can not fit them all, so the mode stays as it
        // was.
        MsgNotice(QStringLiteral("Exactly one ") + m_descriptor.kindSingular
                  + QStringLiteral(" must be selected."));
    }
}

void EditCycle::RenameCommand()
{
    FocusSelectAll(m_controls.attrName);
    // Called directly because moving the focus changes no text: Rename mode starts before anything
    // is typed.
    NameChanged();
}

void EditCycle::UndoCommand()
{
    // In New mode no edit is under way, so there is nothing to abandon.
    if (m_mode != EditMode::New)
        m_selection.ShowSelection();
}

int EditCycle::CheckSelectionCount(SelectionCheck check)
{
    const QString &name = m_descriptor.kindSingular;
    const int selectedCount = m_selection.selectedCount();
    if (check == SelectionCheck::OneOrMore && selectedCount == 0)
        MsgNotice(QStringLiteral("One or more ") + name + QStringLiteral("s")
                  + QStringLiteral(" must be selected."));
    else if (check == SelectionCheck::ExactlyOne && selectedCount != 1)
        MsgNotice(QStringLiteral("Exactly one ") + name + QStringLiteral(" must be selected."));
    // The count is returned whether or not a notice was given, so the caller has to test it before
    // going on.
    return selectedCount;
}
