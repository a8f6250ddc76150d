#pragma once
// The contract between the framework and a tool: the framework calls these at
// fixed moments and knows nothing else about the objects it edits.

#include "model/ObjectRecord.h"

#include <QList>
#include <QString>

// Moments at which the framework raises ToolEvent, or objectEvent for the events
// that concern one object (Delete, Cut, PrintObject).
enum class ToolEventCode {
    Delete = 1,   // before an object is deleted
    Change = 2,   // Enter in change mode, after ApplyPane
    Rename = 3,   // Enter in rename mode; text: the old name
    Add = 4,   // before a new object is added
    Cut = 5,   // before an object is cut
    Paste = 6,   // before a pasted object is stored; text: its name
    Write = 7,   // write the document; text: document name
    ObjectsChanged = 8,   // after a command that changed objects
    Release = 9,   // document read-only or closed: release the file
    ProposeName = 10,   // put a free name into the pane
    PrintObject = 11,   // print one object
    Closed = 12,   // document closed
    Copied = 13,   // clipboard text built; text: the clipboard text
    Unload = 14,   // program end or before close: release the file
    Revisions = 16,   // revision text composed; text: library revision text
    ForeignSection = 17,   // paste met a section of another kind; text: its name
    CopyStart = 18,   // before objects are added to the clipboard; text: handle
    PasteStart = 19,   // before pasted objects are read; text: handle
    Restored = 20,   // objects and settings put back by Undo or Redo: show the settings
};

// What the tool answers to ToolEvent. Most events answer Yes (go on) or No (the
// command stops). ForeignSection, asked about a clipboard section of another
// kind, answers Yes to refuse it with the framework's message, No to stop the
// paste without one, AcceptAll or AcceptThis to paste it.
enum class ToolEventResult {
    No = 0,
    Yes = -1,
    AcceptAll = 1,
    AcceptThis = 2,
};

// Why a document is open read-only. The document's own state is read-only by the
// user's choice; the tool tells when it could not give editing access that was
// asked for.
enum class ReadOnlyCause {
    Editable = 0,   // the document can be saved
    Chosen = 1,   // the user asked for read-only access
    InUse = 2,   // another program holds the file
    NotWritable = 3,   // the file cannot be written, or a save would lose part of it
};

// How the document that ReadConfiguration read compares with the one the tool
// read or wrote before it: whether another program changed it meanwhile.
enum class DocumentComparison {
    Unknown = 0,   // nothing to compare with (the first read, or only read-only ones before)
    Same = 1,   // the document as the tool last read or wrote it
    Changed = 2,   // changed meanwhile by another program
};

class ToolHooks {
public:
    virtual ~ToolHooks() = default;

    // Once at start-up, before the settings are read and the document opened.
    virtual void InitTool() = 0;
    // Called by InitTool: the tool takes up the window's controls of its own,
    // which show and edit what only it knows, and ties them to its operations. The
    // controls the framework drives are the window's to hand over
    // (FrameworkControls).
    virtual void BindControls() = 0;
    virtual QString ObjectListText(int index) const = 0;
    // `readOnly` in: read-only access asked for; out: read-only access obtained.
    virtual bool ReadConfiguration(const QString &document, bool &readOnly) = 0;
    virtual void ShowObject() = 0;
    virtual bool ApplyPane(int index) = 0;
    virtual bool ValidatePane(int index) = 0;
    // Any answer other than No lets the framework go on, except where the event's
    // own answers say otherwise (ForeignSection).
    virtual ToolEventResult ToolEvent(ToolEventCode code, QString &text) = 0;
    // The events that concern one object, `object` its index: Delete and Cut before
    // it is removed (No keeps it and ends the removal), PrintObject to print it (the
    // pane holds it meanwhile).
    virtual ToolEventResult objectEvent(ToolEventCode code, int object) = 0;
    // The objects of a clipboard text, as read, before Paste or Paste Special adds
    // any of them: the tool may refuse them or ask about them once for the whole
    // paste. False pastes nothing. A tool without such rules lets every paste go on.
    virtual bool checkPastedObjects(const QList<ObjectRecord> & /*objects*/) { return true; }
    // Why the last ReadConfiguration gave read-only access although editing was
    // asked for; Chosen when the tool does not tell.
    virtual ReadOnlyCause readOnlyCause() const { return ReadOnlyCause::Chosen; }
    // How the document the last ReadConfiguration read compares with the one read
    // or written before it; Unknown when the tool does not tell.
    virtual DocumentComparison comparedWithBefore() const { return DocumentComparison::Unknown; }
    // Where the open document lies, as the user is shown it; the document's name
    // when the tool has no location of its own.
    virtual QString documentLocation(const QString &document) const { return document; }
    // The file the document is read from, which the window watches for changes
    // that other programs make to it; empty when there is none to watch.
    virtual QString documentFile(const QString & /*document*/) const { return {}; }
    // Whether the file of the editable document, which the window saw changed,
    // holds other bytes than the tool last read or wrote (or was told to write
    // over); true also when the tool cannot tell. The window's own save told
    // late, a rewrite of the same bytes or a change of the file's times is none.
    virtual bool documentFileChanged() const { return true; }
    // Another program changed the file of the editable document, and the user
    // keeps what the window holds: the next save writes over that change without
    // asking about it again.
    virtual void overwriteFileChange() { }
};
