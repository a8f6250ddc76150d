// Copy, Paste, Paste Special and Duplicate, and the objects' clipboard text.
#include "framework/commands/ClipboardCommands.h"

#include "config/ClipboardText.h"
#include "config/PastedFileCopy.h"
#include "core/SharedTexts.h"
#include "desktop/FocusHelpers.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/CopyMessages.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/TextPrompt.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "model/ToolDescriptor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// Paste shows its progress from this many sections on, every sixth section.
constexpr int ProgressAbove = 40;
constexpr int ProgressEvery = 6;

// The handle of a section as CopyStart and PasteStart pass it: it names the section for
// the time of the event.
QString handleText(const ProfileSection &section)
{
    return QString::number(quintptr(&section));
}

}   // namespace

QString ClipboardCommands::notPastedText()
{
    return QStringLiteral("The data in the clipboard Can not be pasted .");
}

ClipboardFormat ClipboardCommands::format() const
{
    return ClipboardFormat{m_descriptor.clipboardSection, m_descriptor.columnTitle, m_catalogue};
}

bool ClipboardCommands::FieldFocused() const
{
    const QWidget *main = m_controls.mainWindow;
    if (!main || QApplication::activeWindow() != main)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return focus != m_controls.buttonEnter && focus != m_controls.objList;
}

void ClipboardCommands::setClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString ClipboardCommands::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

// ---- Copy -------------------------------------------------------------------------

bool ClipboardCommands::CopyCommand()
{
    if (!FieldFocused())
        return CopySelectedObjects();
    QWidget *focus = QApplication::focusWidget();
    if (HasSelText(focus)) {
        setClipboardText(selText(focus));
    } else if (auto combo = qobject_cast<QComboBox *>(focus); combo && !combo->isEditable()) {
        setClipboardText(combo->currentText());
    }
    return true;
}

bool ClipboardCommands::CopySelectedObjects()
{
    if (m_editCycle.CheckSelectionCount(SelectionCheck::OneOrMore) < 1)
        return false;
    WaitCursor wait;
    QGuiApplication::clipboard()->clear();
    StatusLine &status = m_status;
    status.StatusShow();
    QString text;
    for (int i = 1; i <= m_objects.count; ++i) {
        if (!m_selection.isSelected(i))
            continue;
        m_objectOps.LoadPaneFrom(i);
        text += ObjectClipboardText();
    }
    setClipboardText(text);
    status.StatusHide();
    return true;
}

QString ClipboardCommands::ObjectClipboardText()
{
    // The tool may change the bare header; what it leaves is used. It may also
    // keep the fields out of the section.
    return ClipboardText::objectText(
        format(), m_pane, [this](QString &text) { m_tool.event(ToolEventCode::Copied, text); },
        [this](ProfileSection &section) {
            QString handle = handleText(section);
            return m_tool.event(ToolEventCode::CopyStart, handle) != ToolEventResult::No;
        });
}

// ---- Paste ------------------------------------------------------------------------

void ClipboardCommands::PasteCommand(PasteMode mode)
{
    if (FieldFocused()) {
        const QString text = clipboardText();
        if (!ClipboardText::beginsWithSection(text, m_descriptor.clipboardSection)) {
            QWidget *focus = QApplication::focusWidget();
            if (HasSelText(focus) && !text.isEmpty()) {
                replaceSelText(focus, text);
                m_editCycle.FieldChanged(nullptr);
            }
            return;
        }
    }
    if (m_editCycle.ResolvePendingEdit())
        return;
    PasteObjects(mode);
}

bool ClipboardCommands::askFileCopies(const ProfileTree &profile, bool &copyFiles)
{
    QStringList copies;
    for (int s = 0; s < profile.sectionCount(); ++s) {
        const ProfileSection &section = profile.section(s);
        if (ClipboardText::kindOf(section, format()) != ClipboardSectionKind::FileCopy)
            continue;
        const PastedFileCopy copy(ClipboardText::fileCopyOf(section));
        if (copy.complete())
            copies += copy.description();
    }
    copyFiles = true;
    if (copies.isEmpty())
        return true;
    const QString &kind = m_descriptor.kindSingular;
    // Yes, No and Cancel, with No as the default button.
    const MessageButton answer =
        showMessageBox(QStringLiteral("The data in the clipboard asks to copy these files:") + CrLf + CrLf
                           + copies.join(CrLf) + CrLf + CrLf + QStringLiteral("Do you wish to copy them? ")
                           + QStringLiteral("No pastes the ") + kind
                           + QStringLiteral("s without copying any file."),
                       MessageButtons::YesNoCancel, DefaultButton::Second);
    copyFiles = answer == MessageButton::Yes;
    return answer == MessageButton::Yes || answer == MessageButton::No;
}

void ClipboardCommands::PasteObjects(PasteMode mode)
{
    const QString stepText = mode == PasteMode::Plain     ? QStringLiteral("Paste")
                             : mode == PasteMode::Special ? QStringLiteral("Paste Special")
                                                          : QStringLiteral("Duplicate");
    UndoHistory::Step step(m_history, stepText);
    // The platform's clipboard reports no failure: a clipboard without text reads
    // as an empty text, which holds no objects.
    ProfileTree profile = ClipboardText::read(clipboardText());
    if (!ClipboardText::holdsSections(profile)) {
        MsgNotice(notPastedText());
        return;
    }
    // Duplicated objects are the document's own, asked about when they came in.
    if (ToolHooks *tool = m_tool.tool(); tool && mode != PasteMode::Duplicate) {
        QList<ObjectRecord> objects;
        QStringList unread;
        for (int s = 0; s < profile.sectionCount(); ++s) {
            const ProfileSection &section = profile.section(s);
            if (ClipboardText::kindOf(section, format()) != ClipboardSectionKind::Object)
                continue;
            objects << ClipboardText::fieldsOf(section, format());
            if (const QStringList keys = ClipboardText::unreadKeys(section, format()); !keys.isEmpty())
                unread << objects.last()[ObjectRecord::Name] + QStringLiteral(": ")
                              + keys.join(QStringLiteral(", "));
        }
        // No value is dropped without a word: the user may stop the paste and
        // mend the text.
        if (!unread.isEmpty()
            && !MsgOkCancelDefCancel(
                ClipboardText::unreadKeysText(unread)
                + QStringLiteral("\r\nPress OK to paste the rest, or Cancel to paste nothing.")))
            return;
        if (!tool->checkPastedObjects(objects))
            return;
    }
    bool copyFiles = true;
    if (!askFileCopies(profile, copyFiles))
        return;

    WaitCursor wait;
    StatusLine &status = m_status;
    ObjectSelection &selection = m_selection;
    status.StatusShow();
    const int n = profile.sectionCount();
    PasteState state;
    int position = 0;
    for (int i = 1;; ++i) {
        if (i % ProgressEvery == 1 && n > ProgressAbove
            && !status.StatusText(QStringLiteral("Pasteing: ") + QString::number(i * 100 / n)
                                  + QStringLiteral("% done.")))
            break;
        ProfileSection *section = profile.nextSection(position);
        if (!section)
            break;
        if (ClipboardText::kindOf(*section, format()) == ClipboardSectionKind::FileCopy) {
            if (!copyFiles)
                continue;
            const FileCopyOutcome outcome =
                PastedFileCopy(ClipboardText::fileCopyOf(*section)).run(messageBoxReporter());
            // Undo takes back the objects, not the files: the step says so.
            if (outcome == FileCopyOutcome::Done || outcome == FileCopyOutcome::Stopped)
                step.setText(stepText + QStringLiteral(" (copied files stay)"));
            if (stopsPaste(outcome))
                break;
            continue;
        }
        if (pasteObject(*section, mode, state) == Walk::End)
            break;
    }

    const int focus = selection.focusRow();
    if (focus >= 0 && !selection.listRowSelected(focus))
        selection.SelectRow(focus);
    selection.setListDrawing(true);
    selection.ShowSelection();
    m_tool.event(ToolEventCode::ObjectsChanged);
    status.StatusHide();
}

ClipboardCommands::Walk ClipboardCommands::pasteObject(ProfileSection &section, PasteMode mode,
                                                       PasteState &state)
{
    const ToolDescriptor &descriptor = m_descriptor;
    if (ClipboardText::kindOf(section, format()) == ClipboardSectionKind::Foreign && !state.foreignAccepted) {
        QString name = section.name();
        const ToolEventResult answer = m_tool.event(ToolEventCode::ForeignSection, name);
        if (answer == ToolEventResult::Yes) {
            MsgNotice(notPastedText());
            return Walk::End;
        }
        if (answer == ToolEventResult::No)
            return Walk::End;
        if (answer == ToolEventResult::AcceptAll)
            state.foreignAccepted = true;
    }
    if (!state.objectsMet) {
        state.objectsMet = true;
        m_selection.setListDrawing(false);
        m_selection.DeselectAll();
    }

    ObjectOperations &ops = m_objectOps;
    PaneRecord &pane = m_pane;
    ops.LoadPaneFrom(0);
    QString handle = handleText(section);
    if (m_tool.event(ToolEventCode::PasteStart, handle) != ToolEventResult::No)
        pane = ClipboardText::fieldsOf(section, format());
    const QString nameRead = pane[ObjectRecord::Name];

    if (mode == PasteMode::Special) {
        const QString kind = descriptor.kindSingular;
        const QString answer =
            PromptText(QStringLiteral("Enter a new ") + kind + QStringLiteral(" name.") + CrLf + CrLf
                           + QStringLiteral("(") + QStringLiteral("Original name: ") + nameRead
                           + QStringLiteral(")"),
                       QStringLiteral("Paste Special"), pane[ObjectRecord::Name], m_controls.mainWindow);
        if (answer.isEmpty())
            return Walk::End;
        pane[ObjectRecord::Name] = answer;
    } else if (mode == PasteMode::Duplicate) {
        m_tool.event(ToolEventCode::ProposeName);
    }

    // An object the tool refuses has had the tool's message; the others are pasted.
    if (ToolHooks *tool = m_tool.tool(); tool && !tool->ValidatePane(0))
        return Walk::Continue;
    const int p = ops.NewObjectName();
    if (p < 1)
        return Walk::End;
    QString name = nameRead;
    if (m_tool.event(ToolEventCode::Paste, name) == ToolEventResult::No)
        return Walk::End;
    ops.InsertObject(p);
    m_selection.SelectRow(p);
    return Walk::Continue;
}

// ---- Duplicate --------------------------------------------------------------------

void ClipboardCommands::DuplicateCommand()
{
    if (!CopySelectedObjects())
        return;
    if (m_editCycle.ResolvePendingEdit())
        return;
    PasteObjects(PasteMode::Duplicate);
}
