#include "framework/editing/ToolLink.h"

#include "model/ObjectList.h"

ToolEventResult ToolLink::event(ToolEventCode code, QString &text) const
{
    return m_tool ? m_tool->ToolEvent(code, text) : ToolEventResult::Yes;
}

ToolEventResult ToolLink::event(ToolEventCode code) const
{
    QString text;
    return event(code, text);
}

ToolEventResult ToolLink::objectEvent(ToolEventCode code, int object) const
{
    return m_tool ? m_tool->objectEvent(code, object) : ToolEventResult::Yes;
}

QString ToolLink::listText(int index) const
{
    return m_tool ? m_tool->ObjectListText(index) : m_objects[index][ObjectRecord::Name];
}

QString ToolLink::documentLocation(const QString &document) const
{
    return m_tool ? m_tool->documentLocation(document) : document;
}
