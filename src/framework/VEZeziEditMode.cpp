// The edit cycle's state: the mode, the Enter and Undo controls that show it, and
// the pane's change notifications that start an edit.
#include "framework/VEZezi.h"
#include "lib/GenSub1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// Moves the edit cycle between its modes and keeps the Enter and Undo controls in step. Field and
// name edits arrive through FieldChanged and NameChanged, which pick a mode from the current one
// and the number of selected objects and hand it to SetEditMode, the one place here that writes
// editMode. No object is stored at this stage: the edit lives in the pane until EnterCommand
// confirms it or UndoCommand drops it.
QString VEZezi::enterCaption(EditMode mode) const
{
    switch (mode) {
    case EditMode::New: return QStringLiteral("New");
    case EditMode::Change: return QStringLiteral("Change");
    case EditMode::Rename: return QStringLiteral("Rename");
    case EditMode::Add: return QStringLiteral("Add");
    // Filling is a passing state while the pane is filled, so the caption of the mode before it
    // stays.
    case EditMode::Filling: break;
    }
    return m_enterCaption;
}

void VEZezi::SetEditMode(EditMode mode)
{
    const QString &kind = descriptor.kindSingular;
    QString toolTip;
    switch (mode) {
    case EditMode::New:
        toolTip = QStringLiteral("Create a new ") + kind + QStringLiteral(" (Enter)");
        break;
    case EditMode::Change:
        toolTip = QStringLiteral("Confirm the changes to the selected ") + kind + QStringLiteral("(s) (Enter)");
        break;
    case EditMode::Rename:
        toolTip = QStringLiteral("Confirm the new name and changes to the selected ") + kind
                  + QStringLiteral(" (Enter)");
        break;
    case EditMode::Add:
        toolTip = QStringLiteral("Confirm to add the new ") + kind + QStringLiteral(" (Enter)");
        break;
    case EditMode::Filling:
        break;
    }
    // m_enterCaption starts empty, so the first switch to New does write the button; later ones
    // skip it while New is still shown. ResolvePendingEdit quotes this caption in its question.
    if (mode != EditMode::Filling && !(mode == EditMode::New && m_enterCaption == enterCaption(mode))) {
        m_enterCaption = enterCaption(mode);
        if (controls.buttonEnter) {
            controls.buttonEnter->setText(m_enterCaption);
            controls.buttonEnter->setToolTip(toolTip);
            controls.buttonEnter->setAccessibleName(m_enterCaption);
        }
    }
    if ((mode == EditMode::Change || mode == EditMode::Rename) && readOnlyMode)
        MsgNotice(QStringLiteral("Changes made when in read-only mode can not be saved."));
    // Entering Add forgets a typed name, so a caller that already has one sets nameTyped after
    // this call, not before.
    if (mode == EditMode::Add)
        nameTyped = false;

    editMode = mode;
    UpdateEnterEnabled();
    const bool undo = mode == EditMode::Change || mode == EditMode::Rename || mode == EditMode::Add;
    if (controls.buttonUndo)
        controls.buttonUndo->setEnabled(undo);
    if (controls.menuUndo)
        controls.menuUndo->setEnabled(undo);
}

void VEZezi::UpdateEnterEnabled()
{
    if (controls.buttonEnter)
        controls.buttonEnter->setEnabled(!readOnlyMode);
}

void VEZezi::FieldChanged(QWidget *control)
{
    // With nothing selected there is no object to change, and the mode stays New.
    if (editMode == EditMode::New && selectedCount > 0)
        SetEditMode(EditMode::Change);
    if (!control || editMode == EditMode::Filling)
        return;
    // A field that showed a grey placeholder turns normal once edited.
    const QColor normal = QApplication::palette(control).color(QPalette::Text);
    if (control->palette().color(QPalette::Text) != normal) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Text, normal);
        control->setPalette(palette);
    }
}

void VEZezi::NameChanged()
{
    switch (editMode) {
    case EditMode::Rename:
    case EditMode::Filling:
        return;
    case EditMode::Add:
        nameTyped = true;
        return;
    case EditMode::New:
    case EditMode::Change:
        break;
    }
    // A rename can start from New or from a running Change; with several objects selected only the
    // notice appears and the mode stays.
    if (selectedCount == 0) {
        SetEditMode(EditMode::Add);
        nameTyped = true;
    } else if (selectedCount == 1) {
        SetEditMode(EditMode::Rename);
    } else {
        MsgNotice(QStringLiteral("Exactly one ") + descriptor.kindSingular + QStringLiteral(" must be selected."));
    }
}

void VEZezi::RenameCommand()
{
    FocusSelectAll(controls.attrName);
    NameChanged();
}

void VEZezi::UndoCommand()
{
    if (editMode != EditMode::New)
        ShowSelection();
}

int VEZezi::CheckSelectionCount(int kind)
{
    const QString &name = descriptor.kindSingular;
    if (kind == 1 && selectedCount == 0)
        MsgNotice(QStringLiteral("One or more ") + name + QStringLiteral("s") + QStringLiteral(" must be selected."));
    else if (kind == 2 && selectedCount != 1)
        MsgNotice(QStringLiteral("Exactly one ") + name + QStringLiteral(" must be selected."));
    // The real count comes back even when the check failed: kind 2 with three selected gives the
    // notice and 3, so callers compare the result themselves.
    return selectedCount;
}
