#pragma once
// The edit cycle: the mode that says what Enter does next (New, Change, Rename,
// Add; Filling while the pane is being filled), the Enter and Undo controls that
// show it, the pane's change notifications that start an edit, the confirmation
// of an edit, and the question that protects a pending one.

#include "EditMode.h"

#include <QString>
#include <QStringList>

class ObjectEditor;
class QWidget;

// What CheckSelectionCount requires of the selection.
enum class SelectionCheck {
    OneOrMore = 1,
    ExactlyOne = 2,
};

class EditCycle {
public:
    explicit EditCycle(ObjectEditor &editor) : m_editor(editor) { }

    EditMode mode() const { return m_mode; }
    // Add mode: the name field holds a name the user typed or accepted.
    bool nameTyped() const { return m_nameTyped; }

    void SetEditMode(EditMode mode);
    void UpdateEnterEnabled();
    // A pane field was edited by the user.
    void FieldChanged(QWidget *control);
    // The name field was edited.
    void NameChanged();
    void RenameCommand();
    // Confirms the edit of the current mode.
    void EnterCommand();
    void UndoCommand();
    // Asks whether an edit in progress is to be kept before the selection or the
    // document changes. True: the caller must not go on.
    bool ResolvePendingEdit();
    // Returns SelectedCount, after a notice when the selection does not pass the
    // check.
    int CheckSelectionCount(SelectionCheck check);

    // Every caption ButtonEnter takes, for the window's layout.
    QStringList enterCaptions() const;

private:
    QString enterCaption(EditMode mode) const;
    bool applyToSelected();
    void finishStored(int row);

    ObjectEditor &m_editor;
    EditMode m_mode = EditMode::New;
    bool m_nameTyped = false;
    QString m_enterCaption;
};
