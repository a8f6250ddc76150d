#include "ObjectEditor.h"

ObjectEditor::ObjectEditor(QObject *parent) : QObject(parent)
{
    m_selection.setListener(&m_editCycle);
}

ObjectEditor::~ObjectEditor() = default;

ToolEventResult ObjectEditor::toolEvent(ToolEventCode code, QString &text)
{
    return m_toolLink.event(code, text);
}

ToolEventResult ObjectEditor::toolEvent(ToolEventCode code)
{
    return m_toolLink.event(code);
}

QString ObjectEditor::listText(int index) const
{
    return m_toolLink.listText(index);
}
