// Finding, naming, storing, inserting and removing objects.
#include "ObjectOperations.h"

#include "MessageBoxes.h"
#include "NameCounting.h"
#include "ObjectEditor.h"
#include "SharedTexts.h"
#include "TextPrompt.h"

#include <QWidget>

NameLookup ObjectOperations::FindName(const QString &name) const
{
    const ObjectList &objects = m_editor.objects();
    if (m_editor.descriptor().proposeDefaultNames > 0) {
        for (int i = 1; i <= objects.count; ++i) {
            if (objects[i][ObjectRecord::Name].compare(name, Qt::CaseInsensitive) == 0)
                return NameLookup{i, 0};
        }
    }
    return NameLookup{0, m_editor.selection().focusRow() + 1};
}

QString ObjectOperations::UniqueName(const QString &name, const QString &fallback) const
{
    return freeName(name.isEmpty() ? fallback : name,
                    [this](const QString &candidate) { return FindName(candidate).found(); });
}

void ObjectOperations::StoreObject(int index)
{
    m_editor.objects()[index] = m_editor.pane();
    m_editor.document().setModified(true);
}

void ObjectOperations::LoadPaneFrom(int index)
{
    m_editor.pane() = m_editor.objects()[index];
}

void ObjectOperations::InsertObject(int position)
{
    m_editor.objects().insert(position, m_editor.pane());
    m_editor.document().setModified(true);
    m_editor.selection().insertListRow(position, m_editor.listText(position));
}

void ObjectOperations::RemoveObject(int index)
{
    m_editor.selection().removeListRow(index);
    m_editor.objects().remove(index);
    m_editor.document().setModified(true);
}

int ObjectOperations::NewObjectName()
{
    const QString &kind = m_editor.descriptor().kindSingular;
    if (m_editor.objects().count >= ObjectList::Capacity) {
        MsgNotice(QStringLiteral("Can not add more ") + kind + QStringLiteral("s. The maximum number of ")
                  + kind + QStringLiteral("s is ") + QString::number(ObjectList::Capacity)
                  + QStringLiteral("."));
        return 0;
    }
    QString &name = m_editor.pane()[ObjectRecord::Name];
    if (m_editor.descriptor().proposeDefaultNames > 0 && name.isEmpty() && m_editor.tool())
        m_editor.toolEvent(ToolEventCode::ProposeName);
    const QString startingName = name;
    for (;;) {
        const QString tried = name;
        const NameLookup lookup = FindName(tried);
        if (!lookup.found())   // no focus row: at the top, as from row 0
            return lookup.insertPosition > 0 ? lookup.insertPosition : 1;
        m_editor.toolEvent(ToolEventCode::ProposeName);
        const QString proposal = name;
        const MessageButton answer = MsgYesNoCancel(
            QStringLiteral("The ") + kind + QStringLiteral(" ") + tried + QStringLiteral(" already exists.")
            + QStringLiteral(" Do you wish to use the name ") + proposal + QStringLiteral(" instead?"));
        if (answer == MessageButton::Yes)
            continue;
        if (answer != MessageButton::No)
            return 0;
        const QString typed =
            PromptText(QStringLiteral("Enter a new ") + kind + QStringLiteral(" name.") + CrLf + CrLf
                           + QStringLiteral("(") + QStringLiteral("Original name: ") + startingName
                           + QStringLiteral(")"),
                       QStringLiteral("New ") + kind + QStringLiteral(" name."), proposal,
                       m_editor.controls().mainWindow);
        if (typed.isEmpty())
            return 0;
        name = typed;
    }
}
