// Finding, naming, storing, inserting and removing objects.
#include "framework/editing/ObjectOperations.h"

#include "config/NameCounting.h"
#include "config/NewObjectCheck.h"
#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/TextPrompt.h"
#include "framework/editing/ObjectSelection.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "model/ToolDescriptor.h"

#include <QWidget>

// Scans from object 1, since slot 0 is not a listed object. With proposeDefaultNames at 0 or
// below, no name counts as taken, so duplicates pass.
NameLookup ObjectOperations::FindName(const QString &name) const
{
    const ObjectList &objects = m_objects;
    if (m_descriptor.proposeDefaultNames > 0) {
        for (int i = 1; i <= objects.count; ++i) {
            if (objects[i][ObjectRecord::Name].compare(name, Qt::CaseInsensitive) == 0)
                return NameLookup{i, 0};
        }
    }
    // With focus on row 2 a new object goes to 3; without a focus row, -1 + 1 gives 0.
    return NameLookup{0, m_selection.focusRow() + 1};
}

QString ObjectOperations::UniqueName(const QString &name, const QString &fallback) const
{
    return freeName(name.isEmpty() ? fallback : name,
                    [this](const QString &candidate) { return FindName(candidate).found(); });
}

void ObjectOperations::StoreObject(int index)
{
    // The list row keeps its old text; applyToSelected sets it afterwards.
    m_objects[index] = m_pane;
    m_history.changedOutsideStep();
}

void ObjectOperations::LoadPaneFrom(int index)
{
    m_pane = m_objects[index];
}

void ObjectOperations::InsertObject(int position)
{
    // The object goes in before its row: insertListRow expects a count that already includes it,
    // and the row's text is asked for by its position.
    m_objects.insert(position, m_pane);
    m_history.changedOutsideStep();
    m_selection.insertListRow(position, m_tool.listText(position));
}

void ObjectOperations::RemoveObject(int index)
{
    // The row goes first, in the reverse order of InsertObject, because removeListRow shifts the
    // flags by the count that still includes the object.
    m_selection.removeListRow(index);
    m_objects.remove(index);
    m_history.changedOutsideStep();
}

int ObjectOperations::NewObjectName()
{
    const QString &kind = m_descriptor.kindSingular;
    if (const std::optional<NewObjectFinding> full = checkRoomForObject(m_objects.count, kind)) {
        MsgNotice(full->message);
        return 0;
    }
    // A reference into the pane, so whatever ProposeName or the prompt puts there is the name
    // InsertObject later stores.
    QString &name = m_pane[ObjectRecord::Name];
    if (m_descriptor.proposeDefaultNames > 0 && name.isEmpty() && m_tool.tool())
        m_tool.event(ToolEventCode::ProposeName);
    const QString startingName = name;
    for (;;) {
        // A copy is needed because ProposeName overwrites the pane's name while the conflict is
        // being handled.
        const QString tried = name;
        const NameLookup lookup = FindName(tried);
        const std::optional<NewObjectFinding> taken =
            checkNameIsFree(tried, kind, [&lookup](const QString &) { return lookup.found(); });
        if (!taken)   // no focus row: at the top, as from row 0
            return lookup.insertPosition > 0 ? lookup.insertPosition : 1;
        m_tool.event(ToolEventCode::ProposeName);
        const QString proposal = name;
        const MessageButton answer =
            MsgYesNoCancel(taken->message + QStringLiteral(" Do you wish to use the name ") + proposal
                           + QStringLiteral(" instead?"));
        // The accepted proposal is already in the pane; the next pass checks it like any other
        // name, as it does a typed one.
        if (answer == MessageButton::Yes)
            continue;
        if (answer != MessageButton::No)
            return 0;
        const QString typed =
            PromptText(QStringLiteral("Enter a new ") + kind + QStringLiteral(" name.") + CrLf + CrLf
                           + QStringLiteral("(") + QStringLiteral("Original name: ") + startingName
                           + QStringLiteral(")"),
                       QStringLiteral("New ") + kind + QStringLiteral(" name."), proposal,
                       m_controls.mainWindow);
        if (typed.isEmpty())
            return 0;
        name = typed;
    }
}
