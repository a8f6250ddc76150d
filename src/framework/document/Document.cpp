// The document: opening, closing, saving, the read-only switch, the save
// question, and the enable rules and caption of each document state.
#include "framework/document/Document.h"

#include "desktop/ApplicationRegistration.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/document/DocumentRecovery.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "model/ToolDescriptor.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Enables a menu (through its menu-bar entry), an action or a widget; a control
// that is gone is skipped.
void setControlEnabled(QObject *control, bool on)
{
    if (auto menu = qobject_cast<QMenu *>(control)) {
        menu->menuAction()->setEnabled(on);
        menu->setEnabled(on);
    } else if (auto action = qobject_cast<QAction *>(control)) {
        action->setEnabled(on);
    } else if (auto widget = qobject_cast<QWidget *>(control)) {
        widget->setEnabled(on);
    }
}

}   // namespace

Document::Document(ObjectSelection &selection, UndoHistory &history, EditCycle &editCycle, StatusLine &status,
                   const ToolLink &tool, const ToolDescriptor &descriptor, Controls controls,
                   std::function<void()> handedOverAction)
    : m_selection(selection),
      m_history(history),
      m_editCycle(editCycle),
      m_status(status),
      m_tool(tool),
      m_descriptor(descriptor),
      m_controls(controls),
      m_handedOverAction(std::move(handedOverAction)),
      m_path(MixedValue)
{
    QObject::connect(&m_instance, &SingleInstance::activationRequested, &m_instance,
                     [this] { raiseMainWindow(); });
    QObject::connect(&m_history, &UndoHistory::modifiedChanged, &m_instance, [this] { showModified(); });
    QObject::connect(&m_watch, &DocumentFileWatch::changed, &m_watch, [this] { followFileChange(); });
    // The status line's news lasts until the history moves on.
    QObject::connect(&m_history, &UndoHistory::stepsChanged, &m_instance, [this] {
        if (m_note != StatusNote::None || !m_fileNote.isEmpty()) {
            m_note = StatusNote::None;
            m_fileNote.clear();
            showRestingText();
        }
    });
}

// Another instance asked for this editor: its window comes to the front, restored
// when it was minimised.
bool Document::isModified() const
{
    return m_history.isModified();
}

void Document::setModified(bool modified)
{
    if (modified)
        m_history.changedOutsideStep();
    else
        m_history.setSaved();
}

void Document::raiseMainWindow()
{
    QWidget *window = m_controls.mainWindow;
    if (!window)
        return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}

bool Document::OpenDocument(const QString &name, bool &readOnly)
{
    ObjectSelection &selection = m_selection;
    WaitCursor wait;
    selection.setListDrawing(false);

    // One instance only: another editor already showing this document in either
    // mode takes over. The caption this editor answers under is its own.
    const QString own = m_instance.caption();
    const auto isOwn = [&own](const QString &caption) {
        return own.compare(caption, Qt::CaseInsensitive) == 0;
    };
    const QString asked = DocumentCaption(name, readOnly);
    const QString other = DocumentCaption(name, !readOnly);
    if (!isOwn(asked) && (ActivateWindowTitled(asked) || (!isOwn(other) && ActivateWindowTitled(other)))) {
        selection.setListDrawing(true);
        m_handedOver = true;
        if (m_handedOverAction)
            m_handedOverAction();
        return false;
    }

    ToolHooks *tool = m_tool.tool();
    const bool askedReadOnly = readOnly;
    const bool read = readWatched(name, readOnly);
    selection.setListDrawing(true);
    if (read) {
        SetDocumentState(readOnly, name, askedReadOnly ? ReadOnlyCause::Chosen : tool->readOnlyCause());
        if (selection.selectedCount() == 0)
            selection.SelectRow(0);
        selection.ShowSelection();
        continueHistory(tool->comparedWithBefore());
        if (m_recovery)
            m_recovery->documentOpened();
    } else {
        closeUnread();
    }
    return read;
}

void Document::closeUnread()
{
    // The reading cleared the objects: what the window held is gone with them,
    // and nothing of it, least of all the emptied list, may be offered for
    // saving at the file's name. An edit still pending has nothing left to go to.
    m_editCycle.UndoCommand();
    m_history.restart();
    CloseDocument();
}

void Document::continueHistory(DocumentComparison found)
{
    if (found == DocumentComparison::Same && m_history.continueAtSaved())
        return;
    const bool stepsLost = m_history.hasSteps();
    m_history.restart();
    if (stepsLost && found == DocumentComparison::Changed) {
        m_note = StatusNote::ChangedElsewhere;
        showRestingText();
    }
}

void Document::CloseDocument()
{
    if (AskToSave() == SaveAnswer::Stop)
        return;
    ObjectSelection &selection = m_selection;
    Controls controls = m_controls;
    m_tool.event(ToolEventCode::Unload);
    selection.ClearObjectList();
    selection.SelectRow(0);
    selection.ShowSelection();
    SetDocumentState(true, QString());
    m_tool.event(ToolEventCode::Release);
    for (const QPointer<QObject> &control : controls.documentList)
        setControlEnabled(control, false);
    setControlEnabled(controls.menuReadOnly, false);
    setControlEnabled(controls.menuPrint, false);
    m_tool.event(ToolEventCode::Closed);
    m_history.restart();
    m_watch.stop();
}

void Document::SaveCommand()
{
    // A save asked for while a save or another long operation runs is dropped: it
    // would run inside the first.
    if (m_status.isBusy())
        return;
    if (m_editCycle.ResolvePendingEdit())
        return;
    // The command is disabled then; a write must not reach a file that this
    // editor does not hold.
    if (m_readOnly || m_path == MixedValue)
        return;
    if (writeDocument())
        m_history.setSaved();
}

bool Document::writeDocument()
{
    // While the tool writes, the window starts no other command, also when the
    // write lets events run (a question it asks).
    StatusLine::Hold busy(m_status);
    WaitCursor wait;
    QString path = m_path;
    const bool written = m_tool.tool() && m_tool.event(ToolEventCode::Write, path) != ToolEventResult::No;
    // What the window wrote is no change of another program's.
    if (written)
        m_watch.rememberCurrent();
    return written;
}

void Document::ReadOnlyCommand()
{
    // The menu item toggles its check mark by itself when chosen; the mark shows
    // the mode the document is in once the command is done, also when cancelled.
    struct CheckMark {
        const Document &document;
        QAction *item;
        ~CheckMark()
        {
            if (item && item->isCheckable())
                item->setChecked(document.isReadOnly());
        }
    } checkMark{*this, m_controls.menuReadOnly};
    if (m_path == MixedValue)
        return;
    const QString path = m_path;
    bool readOnly = false;
    if (m_readOnly) {
        OpenDocument(path, readOnly);
        return;
    }
    switch (AskToSave()) {
    case SaveAnswer::NothingToSave:
    case SaveAnswer::Saved:
        SetDocumentState(true, path);
        m_tool.event(ToolEventCode::Release);
        break;
    case SaveAnswer::NotSaved:
        readOnly = true;
        OpenDocument(path, readOnly);
        break;
    case SaveAnswer::Stop: break;
    }
}

void Document::SetDocumentState(bool readOnly, const QString &name, ReadOnlyCause cause)
{
    Controls controls = m_controls;
    m_readOnly = readOnly;
    m_readOnlyCause = readOnly ? cause : ReadOnlyCause::Editable;
    m_note = StatusNote::None;
    m_fileNote.clear();
    for (const QPointer<QObject> &control : controls.documentList)
        setControlEnabled(control, true);
    setControlEnabled(controls.menuReadOnly, true);
    setControlEnabled(controls.menuPrint, true);
    for (const QPointer<QObject> &control : controls.writeList)
        setControlEnabled(control, !readOnly);
    m_editCycle.UpdateEnterEnabled();
    m_history.updateCommands();
    if (controls.menuReadOnly) {
        controls.menuReadOnly->setCheckable(true);
        controls.menuReadOnly->setChecked(readOnly);
    }
    SetDocumentName(name);
}

void Document::SetDocumentName(const QString &name)
{
    QString caption;
    if (!name.isEmpty()) {
        m_path = name;
        caption = DocumentCaption(name, m_readOnly);
    } else {
        m_path = MixedValue;
        caption = m_descriptor.toolTitle + QStringLiteral(" - (untitled)");
    }
    // The window's title carries the mark of unsaved changes of a document that
    // can be saved; the caption itself, by which the application and another
    // instance know this one, never does.
    if (QWidget *window = m_controls.mainWindow)
        window->setWindowTitle(name.isEmpty() || m_readOnly ? caption : caption + QStringLiteral("[*]"));
    showModified();
    setApplicationTitle(caption);
    // Another instance finds this one under the caption of an open document.
    if (name.isEmpty())
        m_instance.stop();
    else
        m_instance.listen(caption);
    showRestingText();
}

void Document::showRestingText()
{
    QString location;
    if (m_path != MixedValue)
        location = m_tool.documentLocation(m_path);
    m_status.showRestingText(location, m_readOnlyCause, isModified(), m_note, m_fileNote);
}

void Document::showModified()
{
    showRestingText();
    QWidget *window = m_controls.mainWindow;
    if (!window)
        return;
    window->setWindowModified(isModified() && window->windowTitle().contains(QStringLiteral("[*]")));
}

QString Document::DocumentCaption(const QString &name, bool readOnly) const
{
    Q_UNUSED(name);   // the document kind is empty: the name is not shown
    const QString &title = m_descriptor.toolTitle;
    return readOnly ? QStringLiteral("(") + title + QStringLiteral(")") : title;
}

SaveAnswer Document::AskToSave()
{
    if (m_editCycle.ResolvePendingEdit())
        return SaveAnswer::Stop;
    if (!isModified())
        return SaveAnswer::NothingToSave;
    const MessageButton answer =
        MsgYesNoCancel(QStringLiteral("Do you wish to save the current configuration ?"));
    if (answer == MessageButton::Yes) {
        if (writeDocument()) {
            m_history.setSaved();
            return SaveAnswer::Saved;
        }
        return SaveAnswer::Stop;
    }
    if (answer == MessageButton::No)
        return SaveAnswer::NotSaved;
    return SaveAnswer::Stop;
}
