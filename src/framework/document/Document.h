#pragma once
// The document: opening, closing, saving, the read-only switch, the save question,
// and the enable rules and caption of each document state. The tool reads and
// writes the file; the document decides when, also when another program changed
// the file (DocumentFileChange.cpp, told by DocumentFileWatch).

#include "desktop/SingleInstance.h"
#include "framework/document/DocumentFileWatch.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/ToolHooks.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class DocumentRecovery;
class QAction;
class QObject;
class QWidget;
class ToolLink;
class UndoHistory;
struct ToolDescriptor;

// What the save question (AskToSave) came to.
enum class SaveAnswer {
    Stop = 0,   // an edit or the question was cancelled, or the write failed: go no further
    NothingToSave = 1,   // the document was not modified
    Saved = 2,   // the user said Yes and the document was written
    NotSaved = 3,   // the user said No: the changes are left unsaved
};

class Document : public DocumentState {
public:
    // The window's controls that the document drives: the window's caption, the items
    // of an open document and the enable lists.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
        const QPointer<QAction> &menuReadOnly;
        const QPointer<QAction> &menuPrint;
        const QList<QPointer<QObject>> &documentList;
        const QList<QPointer<QObject>> &writeList;
    };

    // The tool reads and writes the objects shown in `selection`; `history` tells
    // whether they changed since; a pending edit in `editCycle` is settled first;
    // `status` shows the document's state at rest. `handedOverAction` runs when
    // another instance took over the document.
    Document(ObjectSelection &selection, UndoHistory &history, EditCycle &editCycle, StatusLine &status,
             const ToolLink &tool, const ToolDescriptor &descriptor, Controls controls,
             std::function<void()> handedOverAction);

    // Modified: the history of changes stands elsewhere than where the document
    // was read or saved.
    bool isModified() const;
    // True: a change made outside any command's step (it becomes a step of its
    // own); false: the document as it is now counts as saved.
    void setModified(bool modified);
    // ReadOnlyMode: the document cannot be saved.
    bool isReadOnly() const override { return m_readOnly; }
    // Why the document is read-only; Editable while it is not.
    ReadOnlyCause readOnlyCause() const { return m_readOnlyCause; }
    // DocumentPath: the open document's name; "..." while none is open.
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // Set when OpenDocument found another instance showing the document and
    // brought it to the front; this instance is to end (handedOverAction).
    bool handedOver() const { return m_handedOver; }

    // Told of each document opened, to offer the unsaved changes kept for it.
    void setRecovery(DocumentRecovery *recovery) { m_recovery = recovery; }

    // `readOnly` in: read-only access asked for; out: read-only access obtained.
    bool OpenDocument(const QString &name, bool &readOnly);
    void CloseDocument();
    void SaveCommand();
    void ReadOnlyCommand();
    // `cause`: why a read-only document is so; the user's choice unless told.
    void SetDocumentState(bool readOnly, const QString &name, ReadOnlyCause cause = ReadOnlyCause::Chosen);
    void SetDocumentName(const QString &name);
    QString DocumentCaption(const QString &name, bool readOnly) const;
    [[nodiscard]] SaveAnswer AskToSave();

    // The caption under which this editor answers another instance; empty while
    // it does not take part (no document).
    QString instanceCaption() const { return m_instance.caption(); }

    // The watch on the document's file, which follows what other programs do to it.
    const DocumentFileWatch &fileWatch() const { return m_watch; }
    // Another program changed the document's file (the watch tells): a read-only
    // document is read again at once, the selection kept where it can be; for an
    // editable one the user is asked whether to read it again or keep what the
    // window holds. A change met while a command runs waits for its end.
    void followFileChange();

    // The document turned modified or unmodified, or its mode changed: the
    // caption's mark of unsaved changes follows. Everything that shows the
    // modified state is brought up to date from here.
    void showModified();

private:
    void raiseMainWindow();
    // The status line's resting text for the document as it stands.
    void showRestingText();
    // ToolEvent Write with the window held busy; true when the tool wrote the document.
    bool writeDocument();
    // The document could not be read (again): it closes without the save question.
    void closeUnread();
    // ReadConfiguration, with the document's file watched from then on.
    bool readWatched(const QString &name, bool &readOnly);
    // Reads the changed file again in the document's mode, keeping the selection
    // by name; what the window held that was not saved is lost.
    void readFileAgain();
    // The status line tells what became of the document's file, and when.
    void noteFileEvent(const QString &event);
    // The document was read: the history of changes goes on where the file is the
    // one it was built on, and starts again where it is not, the status line
    // saying why when steps were lost to a change made elsewhere.
    void continueHistory(DocumentComparison found);

    ObjectSelection &m_selection;
    UndoHistory &m_history;
    EditCycle &m_editCycle;
    StatusLine &m_status;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    Controls m_controls;
    std::function<void()> m_handedOverAction;
    DocumentRecovery *m_recovery = nullptr;
    bool m_readOnly = false;
    ReadOnlyCause m_readOnlyCause = ReadOnlyCause::Editable;
    // What the status line tells beside the state, until the history moves or
    // the state changes: why the history started again, and what became of the
    // document's file ("Read again at 10:42:13").
    StatusNote m_note = StatusNote::None;
    QString m_fileNote;
    QString m_path;
    bool m_handedOver = false;
    SingleInstance m_instance;
    DocumentFileWatch m_watch;
};
