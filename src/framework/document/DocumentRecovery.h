#pragma once
// The unsaved changes of the open document, kept for the case that the editor
// ends without saving them (a crash, a kill, a lost display), and offered back
// the next time the document is opened for editing.
//
// About a second after a change (a single-shot timer, started again by each
// change), the objects and settings as the history of changes holds them go
// into the document's recovery file (RecoveryRecord) in the user's own state
// folder (PrivateFolder: $XDG_STATE_HOME/<tool>, mode 0700, files 0600), named
// for the canonical path of the document's file. It is removed as soon as the
// document is unmodified again: saved, its changes discarded (No to the save
// question, the file read again), closed, or undone back to the saved state.
//
// When a document is opened for editing and its recovery file is there, the
// user is asked whether to restore the changes; a file that changed since they
// were made is said to have changed. A restore is one step of the history
// ("Restore Unsaved Changes"), leaves the document modified and writes nothing
// to the document's file. A document opened read-only is not restored over:
// the user is told that the changes wait for an open for editing. A recovery
// file that is not the user's own (a link, another owner, rights for others) or
// not whole is not read, and that is said.

#include "framework/document/RecoveryRecord.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class Document;
class StatusLine;
class ToolLink;
class UndoHistory;
struct ToolDescriptor;

class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 1000;
    static constexpr qint64 MaxBytes = qint64(256) << 20;

    DocumentRecovery(const Document &document, UndoHistory &history, const StatusLine &status,
                     const ToolLink &tool, const ToolDescriptor &descriptor);

    // The folder of the recovery files: the user's state folder, in it the tool's
    // title in small letters with dashes for blanks; empty while the tool has no
    // title that names a folder.
    QString folder() const;
    // The recovery file of the document file at `path`; empty when it has no
    // canonical path (it does not exist) or there is no folder.
    QString fileFor(const QString &path) const;

    // A document was opened and shows: its recovery file, if any, is offered.
    void documentOpened();
    // The document was read again, as another program left its file: nothing is
    // unsaved, and that file is the base of the changes to come.
    void documentReadAgain();
    // Keeps the unsaved changes now, as the timer does when it runs out.
    void keepNow();

private:
    // The canonical path of the open document's file; empty without one.
    QString documentFile() const;
    // The document's file as it is now is the base of changes to come.
    void rebase();
    void changed();
    // The changes are no longer unsaved: the recovery file this editor kept goes.
    void discard();
    // Restores the record, unless the user says No (which discards it).
    void offer(const RecoveryRecord &record, const QString &recoveryFile);
    // Says once, until a write succeeds again, that changes can not be kept.
    void tellNotKept(const QString &reason);

    const Document &m_document;
    UndoHistory &m_history;
    const StatusLine &m_status;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    QTimer m_timer;
    // The document's file and what it was when the changes began.
    QString m_baseFile;
    std::optional<RecoveryRecord::Base> m_base;
    bool m_digestTried = false;
    // The recovery file this editor wrote or took over; empty while none.
    QString m_kept;
    bool m_notKeptTold = false;
};
