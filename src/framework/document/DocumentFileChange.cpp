// The document following its file as other programs change it: a read-only
// document is read again, an editable one asks first, and the status line says
// what was done.
#include "framework/document/Document.h"

#include "core/FileStamp.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/document/DocumentRecovery.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"

#include <QApplication>
#include <QTime>

bool Document::readWatched(const QString &name, bool &readOnly)
{
    ToolHooks *tool = m_tool.tool();
    if (!tool)
        return false;
    const QString file = tool->documentFile(name);
    // The file may change at any moment after this look, also while it is read:
    // whatever differs from it is looked at. The tool's reading waits for a
    // rewrite under way, and may finish one that a crash broke off, which an
    // editable document then finds to be the bytes it read.
    const FileStamp before = fileStampOf(file);
    const bool read = tool->ReadConfiguration(name, readOnly);
    if (!read || file.isEmpty())
        m_watch.stop();
    else
        m_watch.follow(file, before);
    return read;
}

void Document::followFileChange()
{
    // The objects are read again between commands only: a change met while a
    // long operation, a save, or a question or dialog of a command is under way
    // is looked at again once it may be over.
    if (m_status.isBusy() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_watch.lookAgainLater();
        return;
    }
    if (m_path == MixedValue)
        return;
    const FileStamp found = m_watch.found();
    const QString file = m_watch.path();
    ToolHooks *tool = m_tool.tool();
    if (!tool)
        return;
    if (!found.exists) {
        // Nothing to read: the window keeps what it shows, and a save of an
        // editable document writes the file again.
        m_watch.remember(found);
        if (!m_readOnly)
            MsgNotice(QStringLiteral("The file ") + file
                      + QStringLiteral(" has been removed by another program. The window keeps what it "
                                       "shows; the next save writes the file again."));
        noteFileEvent(QStringLiteral("Removed from disk"));
        return;
    }
    // A file the window may write is compared by its bytes, as its save compares
    // it: the window's own save told late, a rewrite of the same bytes or a
    // change of times or mode is no change.
    if (!m_readOnly && !tool->documentFileChanged()) {
        m_watch.remember(found);
        return;
    }
    if (!m_readOnly
        && !MsgYesNo(QStringLiteral("The file ") + file
                     + QStringLiteral(" has been changed by another program. Do you wish to read it again ? "
                                      "Yes reads it again and loses the changes not saved in this window; "
                                      "No keeps the window as it is, and the next save writes over the "
                                      "file."))) {
        m_watch.remember(found);
        tool->overwriteFileChange();
        return;
    }
    readFileAgain();
}

void Document::readFileAgain()
{
    ObjectSelection &selection = m_selection;
    // Nothing typed into the pane survives the reading: an edit of a read-only
    // document could not be saved, and the user chose to lose an editable one's.
    m_editCycle.UndoCommand();
    const ObjectSelection::NamedMarks shown = selection.namedMarks();
    const QString path = m_path;
    const bool askedReadOnly = m_readOnly;
    const ReadOnlyCause cause = m_readOnlyCause;
    bool readOnly = m_readOnly;
    WaitCursor wait;
    selection.setListDrawing(false);
    const bool read = readWatched(path, readOnly);
    selection.setListDrawing(true);
    if (!read) {
        closeUnread();
        return;
    }
    // A read-only document stays so for the reason it was; an editable one is
    // read with the lock again, or read-only when it cannot have it.
    ToolHooks *tool = m_tool.tool();
    const ReadOnlyCause obtained = !readOnly       ? ReadOnlyCause::Editable
                                   : askedReadOnly ? cause
                                                   : tool->readOnlyCause();
    SetDocumentState(readOnly, path, obtained);
    if (!selection.selectNamed(shown))
        selection.SelectRow(0);
    selection.ShowSelection();
    // The history goes on where the file holds the bytes it was built on.
    continueHistory(tool->comparedWithBefore());
    if (m_recovery)
        m_recovery->documentReadAgain();
    noteFileEvent(QStringLiteral("Read again"));
}

void Document::noteFileEvent(const QString &event)
{
    m_fileNote = event + QStringLiteral(" at ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    showRestingText();
}
