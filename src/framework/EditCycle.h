#pragma once
// The edit cycle: the mode that says what Enter does next (New, Change, Rename,
// Add; Filling while the pane is being filled), the Enter and Undo controls that
// show it, the pane's change notifications that start an edit, the confirmation
// of an edit, and the question that protects a pending one.

#include "EditMode.h"
#include "ObjectSelection.h"

#include <QString>
#include <QStringList>

class ObjectEditor;
class QWidget;

// What CheckSelectionCount requires of the selection.
enum class SelectionCheck {
    OneOrMore = 1,
    ExactlyOne = 2,
};

// The document's state as the edit cycle reads it (the document answers).
class DocumentState {
public:
    virtual ~DocumentState() = default;
    virtual bool isReadOnly() const = 0;
};

class EditCycle : public SelectionListener {
public:
    EditCycle(ObjectEditor &editor, const DocumentState &document)
        : m_editor(editor), m_document(document) { }

    EditMode mode() const { return m_mode; }
    // An edit waits for Enter or Undo: Change, Rename or Add.
    bool editPending() const
    {
        return m_mode == EditMode::Change || m_mode == EditMode::Rename || m_mode == EditMode::Add;
    }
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

    // The selection asks before it changes: a pending edit is resolved first.
    bool selectionMayChange() override { return !ResolvePendingEdit(); }
    // The pane was filled from the selection: the tool shows it and a new edit
    // can begin.
    void paneFilled() override;

    // Every caption ButtonEnter takes, for the window's layout.
    QStringList enterCaptions() const;

private:
    QString enterCaption(EditMode mode) const;
    bool applyToSelected();
    void finishStored(int row);

    ObjectEditor &m_editor;
    const DocumentState &m_document;
    EditMode m_mode = EditMode::New;
    bool m_nameTyped = false;
    QString m_enterCaption;
};
