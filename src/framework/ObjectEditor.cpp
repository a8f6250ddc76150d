#include "ObjectEditor.h"

ObjectEditor::ObjectEditor(QObject *parent) : QObject(parent)
{
    m_selection.setListener(&m_editCycle);
}

ObjectEditor::~ObjectEditor() = default;

ToolEventResult ObjectEditor::toolEvent(ToolEventCode code, QString &text)
{
    return m_tool ? m_tool->ToolEvent(code, text) : ToolEventResult::Yes;
}

ToolEventResult ObjectEditor::toolEvent(ToolEventCode code)
{
    QString text;
    return toolEvent(code, text);
}

QString ObjectEditor::listText(int index) const
{
    return m_tool ? m_tool->ObjectListText(index) : m_objects[index][ObjectRecord::Name];
}
