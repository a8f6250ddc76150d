// Object operations: finding, naming, storing, inserting and removing objects,
// keeping list rows, selection flags and ObjectList slots at the same indexes.
#include "framework/VEZezi.h"

#include <QListWidget>

int VEZezi::FindName(const QString &name) const
{
    if (descriptor.proposeDefaultNames > 0) {
        for (int i = 1; i <= objects.count; ++i) {
            if (objects[i][ObjectRecord::Name].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -(focusRow() + 1);
}

QString VEZezi::UniqueName(const QString &name, const QString &fallback) const
{
    const QString start = name.isEmpty() ? fallback : name;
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
        const QString candidate = before + number + after;
        if (FindName(candidate) < 1)
            return candidate;
    }
}

void VEZezi::StoreObject(int index)
{
    objects[index] = pane;
    modified = true;
}

void VEZezi::LoadPaneFrom(int index)
{
    pane = objects[index];
}

void VEZezi::InsertObject(int position)
{
    const int oldCount = objects.count;
    objects.count = oldCount + 1;
    for (int i = oldCount; i >= position; --i) {
        objects[i + 1] = objects[i];
        selectionFlags.at(size_t(i + 1)) = selectionFlags.at(size_t(i));
    }
    StoreObject(position);
    selectionFlags.at(size_t(position)) = false;
    const QString text = m_tool ? m_tool->ObjectListText(position) : pane[ObjectRecord::Name];
    if (controls.objList)
        controls.objList->insertItem(position, text);
    setFocusRow(position);
}

void VEZezi::RemoveObject(int index)
{
    for (int i = index; i < objects.count; ++i) {
        objects[i] = objects[i + 1];
        selectionFlags.at(size_t(i)) = selectionFlags.at(size_t(i + 1));
    }
    objects[objects.count] = ObjectRecord();
    selectionFlags.at(size_t(objects.count)) = false;
    const int focus = focusRow();
    if (controls.objList)
        delete controls.objList->takeItem(index);
    if (focus > index)
        setFocusRow(focus - 1);
    modified = true;
    objects.count -= 1;
}
