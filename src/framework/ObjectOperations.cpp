// Finding, naming, storing, inserting and removing objects.
#include "ObjectOperations.h"

#include "MessageBoxes.h"
#include "ObjectEditor.h"
#include "SharedTexts.h"
#include "TextPrompt.h"

#include <QWidget>

int ObjectOperations::FindName(const QString &name) const
{
    const ObjectList &objects = m_editor.objects;
    if (m_editor.descriptor.proposeDefaultNames > 0) {
        for (int i = 1; i <= objects.count; ++i) {
            if (objects[i][ObjectRecord::Name].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -(m_editor.selection().focusRow() + 1);
}

QString ObjectOperations::UniqueName(const QString &name, const QString &fallback) const
{
    QString start = name.isEmpty() ? fallback : name;
    if (FindName(start) < 1)
        return start;

    // The number part: the last run of digits; without digits, a number of width 1
    // goes before the first '.' or at the end.
    int end = int(start.size());
    while (end > 0 && !start.at(end - 1).isDigit())
        --end;
    int begin = end;
    while (begin > 0 && start.at(begin - 1).isDigit())
        --begin;
    QString before, after;
    qint64 n = 0;
    int width = 1;
    if (end > begin) {
        before = start.left(begin);
        after = start.mid(end);
        const QString digits = start.mid(begin, end - begin);
        width = int(digits.size());
        // Very long digit runs cannot be counted exactly; counting on from their
        // leading part still gives a free name.
        n = digits.left(15).toLongLong();
    } else {
        const int dot = int(start.indexOf(QLatin1Char('.')));
        before = dot < 0 ? start : start.left(dot);
        after = dot < 0 ? QString() : start.mid(dot);
    }
    if (n == 0)
        n = 1;
    const int padWidth = qMin(width, 9);
    for (;; ++n) {
        const QString number = QStringLiteral("%1").arg(n, padWidth, 10, QLatin1Char('0'));
        QString candidate = before + number + after;
        if (FindName(candidate) < 1)
            return candidate;
    }
}

void ObjectOperations::StoreObject(int index)
{
    m_editor.objects[index] = m_editor.pane;
    m_editor.document().setModified(true);
}

void ObjectOperations::LoadPaneFrom(int index)
{
    m_editor.pane = m_editor.objects[index];
}

void ObjectOperations::InsertObject(int position)
{
    ObjectList &objects = m_editor.objects;
    objects.count += 1;
    for (int i = objects.count - 1; i >= position; --i)
        objects[i + 1] = objects[i];
    StoreObject(position);
    m_editor.selection().insertListRow(position, m_editor.listText(position));
}

void ObjectOperations::RemoveObject(int index)
{
    ObjectList &objects = m_editor.objects;
    m_editor.selection().removeListRow(index);
    for (int i = index; i < objects.count; ++i)
        objects[i] = objects[i + 1];
    objects[objects.count] = ObjectRecord();
    m_editor.document().setModified(true);
    objects.count -= 1;
}

int ObjectOperations::NewObjectName()
{
    const QString &kind = m_editor.descriptor.kindSingular;
    if (m_editor.objects.count >= ObjectList::Capacity) {
        MsgNotice(QStringLiteral("Can not add more ") + kind + QStringLiteral("s. The maximum number of ")
                  + kind + QStringLiteral("s is ") + QString::number(ObjectList::Capacity)
                  + QStringLiteral("."));
        return 0;
    }
    QString &name = m_editor.pane[ObjectRecord::Name];
    if (m_editor.descriptor.proposeDefaultNames > 0 && name.isEmpty() && m_editor.tool())
        m_editor.toolEvent(ToolEventCode::ProposeName);
    const QString startingName = name;
    for (;;) {
        const QString tried = name;
        const int r = FindName(tried);
        if (r < 1)
            return -r > 0 ? -r : 1;   // no focus row: at the top, as from row 0
        m_editor.toolEvent(ToolEventCode::ProposeName);
        const QString proposal = name;
        const int answer = MsgYesNoCancel(
            QStringLiteral("The ") + kind + QStringLiteral(" ") + tried + QStringLiteral(" already exists.")
            + QStringLiteral(" Do you wish to use the name ") + proposal + QStringLiteral(" instead?"));
        if (answer == ButtonYes)
            continue;
        if (answer != ButtonNo)
            return 0;
        const QString typed =
            PromptText(QStringLiteral("Enter a new ") + kind + QStringLiteral(" name.") + CrLf + CrLf
                           + QStringLiteral("(") + QStringLiteral("Original name: ") + startingName
                           + QStringLiteral(")"),
                       QStringLiteral("New ") + kind + QStringLiteral(" name."), proposal,
                       m_editor.controls.mainWindow);
        if (typed.isEmpty())
            return 0;
        name = typed;
    }
}
