#pragma once
// The edit cycle: the mode that says what Enter does next (New, Change, Rename,
// Add; Filling while the pane is being filled), the Enter and Undo controls that
// show it, the pane's change notifications that start an edit, the confirmation
// of an edit, and the question that protects a pending one.

#include "framework/editing/DocumentState.h"
#include "framework/editing/EditMode.h"
#include "framework/editing/ObjectSelection.h"
#include "framework/editing/UndoHistory.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class ObjectOperations;
class QLineEdit;
class QPushButton;
class QWidget;
class ToolLink;
struct EditorOptions;
struct ToolDescriptor;

// What CheckSelectionCount requires of the selection.
enum class SelectionCheck {
    OneOrMore = 1,
    ExactlyOne = 2,
};

class EditCycle : public SelectionListener, public PendingEdit {
public:
    // The window's controls that the edit cycle drives: Enter and Undo, and the name
    // field.
    struct Controls {
        const QPointer<QPushButton> &buttonEnter;
        const QPointer<QPushButton> &buttonUndo;
        const QPointer<QLineEdit> &attrName;
    };

    // Edits `objects` through `pane` and `objectOps`, the selection's objects in
    // `selection`; each confirmed edit is a step of `history`.
    EditCycle(const ObjectList &objects, PaneRecord &pane, ObjectSelection &selection,
              ObjectOperations &objectOps, UndoHistory &history, const DocumentState &document,
              const ToolLink &tool, const ToolDescriptor &descriptor, const EditorOptions &options,
              Controls controls)
        : m_objects(objects),
          m_pane(pane),
          m_selection(selection),
          m_objectOps(objectOps),
          m_history(history),
          m_document(document),
          m_tool(tool),
          m_descriptor(descriptor),
          m_options(options),
          m_controls(controls)
    {
    }

    EditMode mode() const { return m_mode; }
    // An edit waits for Enter or Undo: Change, Rename or Add.
    bool editPending() const override
    {
        return m_mode == EditMode::Change || m_mode == EditMode::Rename || m_mode == EditMode::Add;
    }
    // Add mode: the name field holds a name the user typed or accepted.
    bool nameTyped() const { return m_nameTyped; }

    void SetEditMode(EditMode mode);
    void UpdateEnterEnabled();
    // A pane field was edited by the user. `change` names an edit that a command
    // of the field made ("Reset to Default"), empty for typing: a Change made of
    // such edits alone is confirmed as a step of that name, any other as "Change".
    void FieldChanged(QWidget *control, const QString &change = QString());
    // The name field was edited.
    void NameChanged();
    void RenameCommand();
    // Confirms the edit of the current mode.
    void EnterCommand();
    void UndoCommand() override;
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
    // The name of the step that confirming the pending edit leaves.
    QString stepName() const;
    bool applyToSelected();
    void finishStored(int row);

    const ObjectList &m_objects;
    PaneRecord &m_pane;
    ObjectSelection &m_selection;
    ObjectOperations &m_objectOps;
    UndoHistory &m_history;
    const DocumentState &m_document;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    const EditorOptions &m_options;
    Controls m_controls;
    EditMode m_mode = EditMode::New;
    bool m_nameTyped = false;
    QString m_enterCaption;
    // What every edit of the pending Change was, when they were all one
    // command's; empty otherwise.
    QString m_changeName;
};
