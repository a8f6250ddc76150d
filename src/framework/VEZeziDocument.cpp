// The document: opening, closing, saving, the read-only switch, the save
// question, and the enable rules and caption of each document state.
#include "framework/VEZezi.h"
#include "lib/WaitCursor.h"
#include "framework/VEZeziInstance.h"
#include "lib/GenSub1.h"
#include "lib/TAVlibDLL.h"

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

} // namespace

bool VEZezi::OpenDocument(const QString &name, bool &readOnly)
{
    WaitCursor wait;
    SetListDrawing(false);

    // One instance only: another editor already showing this document in either
    // mode takes over. The caption this editor answers under is its own.
    const QString own = m_instance->caption();
    const auto isOwn = [&own](const QString &caption) { return own.compare(caption, Qt::CaseInsensitive) == 0; };
    const QString asked = DocumentCaption(name, readOnly);
    const QString other = DocumentCaption(name, !readOnly);
    if (!isOwn(asked) && (ActivateWindowTitled(asked) || (!isOwn(other) && ActivateWindowTitled(other)))) {
        SetListDrawing(true);
        instanceHandedOver = true;
        emit exitRequested();
        return false;
    }

    const bool read = m_tool && m_tool->ReadConfiguration(name, readOnly);
    SetListDrawing(true);
    modified = false;
    if (read) {
        SetDocumentState(readOnly, name);
        if (selectedCount == 0)
            SelectRow(0);
        ShowSelection();
    } else {
        CloseDocument();
    }
    return read;
}

void VEZezi::CloseDocument()
{
    if (AskToSave() == 0)
        return;
    QString text;
    if (m_tool)
        m_tool->ToolEvent(ToolEventCode::Unload, text);
    ClearObjectList();
    SelectRow(0);
    ShowSelection();
    SetDocumentState(true, QString());
    if (m_tool)
        m_tool->ToolEvent(ToolEventCode::Release, text);
    for (const QPointer<QObject> &control : controls.documentList)
        setControlEnabled(control, false);
    setControlEnabled(controls.menuReadOnly, false);
    setControlEnabled(controls.menuPrint, false);
    if (m_tool)
        m_tool->ToolEvent(ToolEventCode::Closed, text);
    modified = false;
}

void VEZezi::SaveCommand()
{
    if (ResolvePendingEdit())
        return;
    // The command is disabled then; a write must not reach a file that this
    // editor does not hold.
    if (readOnlyMode || documentPath == MixedValue)
        return;
    WaitCursor wait;
    QString path = documentPath;
    if (m_tool && m_tool->ToolEvent(ToolEventCode::Write, path) != EventNo)
        modified = false;
}

void VEZezi::ReadOnlyCommand()
{
    // The menu item toggles its check mark by itself when chosen; the mark shows
    // the mode the document is in once the command is done, also when cancelled.
    struct CheckMark {
        VEZezi &e;
        ~CheckMark()
        {
            if (e.controls.menuReadOnly && e.controls.menuReadOnly->isCheckable())
                e.controls.menuReadOnly->setChecked(e.readOnlyMode);
        }
    } checkMark{*this};
    if (documentPath == MixedValue)
        return;
    const QString path = documentPath;
    bool readOnly = false;
    if (readOnlyMode) {
        OpenDocument(path, readOnly);
        return;
    }
    switch (AskToSave()) {
    case 1:
    case 2: {
        SetDocumentState(true, path);
        QString text;
        if (m_tool)
            m_tool->ToolEvent(ToolEventCode::Release, text);
        break;
    }
    case 3:
        readOnly = true;
        OpenDocument(path, readOnly);
        break;
    default:
        break;
    }
}

void VEZezi::SetDocumentState(bool readOnly, const QString &name)
{
    readOnlyMode = readOnly;
    for (const QPointer<QObject> &control : controls.documentList)
        setControlEnabled(control, true);
    setControlEnabled(controls.menuReadOnly, true);
    setControlEnabled(controls.menuPrint, true);
    for (const QPointer<QObject> &control : controls.writeList)
        setControlEnabled(control, !readOnly);
    UpdateEnterEnabled();
    if (controls.menuReadOnly) {
        controls.menuReadOnly->setCheckable(true);
        controls.menuReadOnly->setChecked(readOnly);
    }
    SetDocumentName(name);
}

void VEZezi::SetDocumentName(const QString &name)
{
    QString caption;
    if (!name.isEmpty()) {
        documentPath = name;
        caption = DocumentCaption(name, readOnlyMode);
    } else {
        documentPath = MixedValue;
        caption = descriptor.toolTitle + QStringLiteral(" - (untitled)");
    }
    if (controls.mainWindow)
        controls.mainWindow->setWindowTitle(caption);
    TAVlibSetApplicationTitle(caption);
    // Another instance finds this one under the caption of an open document.
    if (name.isEmpty())
        m_instance->stop();
    else
        m_instance->listen(caption);
}

QString VEZezi::DocumentCaption(const QString &name, bool readOnly) const
{
    Q_UNUSED(name);   // the document kind is empty: the name is not shown
    const QString &title = descriptor.toolTitle;
    return readOnly ? QStringLiteral("(") + title + QStringLiteral(")") : title;
}

int VEZezi::AskToSave()
{
    if (ResolvePendingEdit())
        return 0;
    if (!modified)
        return 1;
    const int answer = MsgYesNoCancel(QStringLiteral("Do you wish to save the current configuration ?"));
    if (answer == ButtonYes) {
        WaitCursor wait;
        QString path = documentPath;
        if (m_tool && m_tool->ToolEvent(ToolEventCode::Write, path) != EventNo) {
            modified = false;
            return 2;
        }
        return 0;
    }
    if (answer == ButtonNo)
        return 3;
    return 0;
}

QString VEZezi::instanceCaption() const
{
    return m_instance->caption();
}
