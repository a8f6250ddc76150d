#pragma once
// The history of changes to the document: each command that changed the objects
// or the document's own settings leaves one step, which Undo and Redo take back
// and do again. The history also tells whether the document is modified: it is
// when the history stands anywhere but at the step last saved.
//
// What it keeps: the document's contents (the object list and the settings) once
// for each state the steps lead through, as a snapshot shared by the step that
// leads to it and the step that leads on from it; and each step's selection before
// and after it (about 220 bytes). A snapshot holds the whole fixed object list,
// about 24 KB of slots; its texts are shared with the editor's and with the other
// snapshots' until one is changed. At the limit of 100 steps the history thus
// keeps 101 snapshots, about 2.5 MB, and the texts changed along the way.

#include "framework/editing/DocumentState.h"
#include "framework/editing/ObjectSelection.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <memory>

class QAction;
class QWidget;
class ToolLink;

// The edit in progress as the history sees it (the edit cycle answers): the Edit
// menu's Undo abandons it rather than take back a step, and Redo waits for it.
class PendingEdit {
public:
    virtual ~PendingEdit() = default;
    virtual bool editPending() const = 0;
    // Abandons the edit.
    virtual void UndoCommand() = 0;
};

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // The window's controls that the history drives: the Edit menu's Undo and Redo,
    // and the window whose focused text field they serve first.
    struct Controls {
        const QPointer<QAction> &menuUndo;
        const QPointer<QAction> &menuRedo;
        const QPointer<QWidget> &mainWindow;
    };

    // Marks one command: from its start to its end, whatever it changes becomes
    // one step named `text` ("Delete", "Paste"); a command that changes nothing
    // leaves none. A command run inside another's (an edit confirmed before a
    // delete) leaves a step of its own first.
    class Step {
    public:
        // An own step ends as a step of its own also inside another command's:
        // an edit confirmed on the way into a delete is taken back by itself.
        enum class Nesting { Merge, Own };
        Step(UndoHistory &history, const QString &text, Nesting nesting = Nesting::Merge);
        ~Step();
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;
        // Names the step otherwise, for what the command found to do on its way.
        void setText(const QString &text) { m_text = text; }

    private:
        UndoHistory &m_history;
        QString m_text;
        Nesting m_nesting;
        ObjectSelection::Marks m_selection;
    };

    static constexpr int Limit = 100;

    // Keeps the steps of `objects`, `settings` and the marks of `selection`; Undo
    // and Redo leave a document that is read-only as it is.
    UndoHistory(ObjectList &objects, DriverSettings &settings, ObjectSelection &selection,
                const DocumentState &document, const ToolLink &tool, Controls controls);
    // The edit in progress, if any, that the Edit menu's Undo and Redo respect.
    void setPendingEdit(PendingEdit *edit) { m_edit = edit; }
    ~UndoHistory() override;
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    // A document was read or closed: the history starts again from what it holds,
    // unmodified.
    void restart();
    // The document was read again and holds what it held at the history's saved
    // state (the file is the one last read or saved): the history goes on from
    // that state, unmodified, with its steps before and after it. False, and
    // nothing changed, when the saved state is no longer among the history's
    // states (the limit pushed it out, or a change was made after undoing past
    // it): the history is to start again then.
    [[nodiscard]] bool continueAtSaved();
    // Steps to undo or redo.
    bool hasSteps() const { return m_stack.count() > 0; }
    // The document was written: the history's present state is the saved one.
    void setSaved();
    bool isModified() const { return !m_stack.isClean(); }
    // Something changed the document outside any command's step (a tool's own
    // operation): it becomes a step by itself, even when it left everything as it
    // was, so that the document counts as modified.
    void changedOutsideStep();

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }
    // Takes back the last step, or does the next one again.
    void undo();
    void redo();
    // The Edit menu's Undo, first of what is nearest: in the focused text field
    // with typing to take back, that typing, as in every text box; else an edit
    // in progress, abandoned whole (the Undo button's EditCycle::UndoCommand);
    // else the last step. Its Redo does the typing taken back again, or else the
    // next step. Neither changes the steps of a read-only document.
    void undoFromMenu();
    void redoFromMenu();
    // Enables Undo and Redo and names what they will do: "Undo Typing",
    // "Discard Changes" (the edit in progress), "Undo Delete" (a step).
    void updateCommands();

    // The document's contents at one state of the history, kept once.
    struct Snapshot {
        ObjectList objects;
        DriverSettings settings;
    };
    // The objects and settings as the last step left them (or the document was
    // read), never a command's work half done.
    const Snapshot &recorded() const { return *m_last; }
    // Puts `contents` into the editor as a step of its own named `text`, with
    // `selection` marked, which Undo takes back as it does a command's (a restore
    // of unsaved changes).
    void applyAsStep(const QString &text, const Snapshot &contents, const ObjectSelection::Marks &selection);

signals:
    // The document turned modified or unmodified.
    void modifiedChanged(bool modified);
    // What Undo and Redo can do changed (a step left or taken back).
    void stepsChanged();

private:
    using SharedSnapshot = std::shared_ptr<const Snapshot>;
    // The document at one end of a step: the contents there and the selection.
    struct State {
        SharedSnapshot contents;
        ObjectSelection::Marks selection;
    };
    class ChangeStep;

    bool editPending() const { return m_edit && m_edit->editPending(); }
    // The main window's focused control, which may be a text field with typing of
    // its own to take back.
    QWidget *focusedField() const;
    void record(const QString &text, const ObjectSelection::Marks &before, bool always = false);
    // Puts a state back into the editor: the objects, the settings, the list
    // rows and the selection; the pane is filled again.
    void apply(const State &state);

    ObjectList &m_objects;
    DriverSettings &m_settings;
    ObjectSelection &m_selection;
    const DocumentState &m_document;
    const ToolLink &m_tool;
    Controls m_controls;
    PendingEdit *m_edit = nullptr;
    QUndoStack m_stack;
    // The contents as the last step left them, or as the document was read: the
    // snapshot that the next step starts from.
    SharedSnapshot m_last = std::make_shared<const Snapshot>();
    // Steps open: the commands running one inside another.
    int m_depth = 0;
    // The history moves to the state the document already holds: its steps are
    // passed without being applied.
    bool m_passing = false;
};
