#pragma once
// The tool plugged into the editor, as the concerns reach it. Each call has the
// framework's own answer while no tool is plugged in, so that the editor goes on
// without one.

#include "framework/editing/ToolHooks.h"

#include <QString>

struct ObjectList;

class ToolLink {
public:
    explicit ToolLink(const ObjectList &objects) : m_objects(objects) { }

    void setTool(ToolHooks *tool) { m_tool = tool; }
    // The tool, or null while none is plugged in.
    ToolHooks *tool() const { return m_tool; }

    // Raises ToolEvent; Yes without a tool.
    ToolEventResult event(ToolEventCode code, QString &text) const;
    ToolEventResult event(ToolEventCode code) const;
    // Raises the event that concerns object `object` (Delete, Cut, PrintObject);
    // Yes without a tool.
    ToolEventResult objectEvent(ToolEventCode code, int object) const;
    // The tool's list text of an object; its name without a tool.
    QString listText(int index) const;
    // Where the document lies, as the user is shown it; its name without a tool.
    QString documentLocation(const QString &document) const;

private:
    const ObjectList &m_objects;
    ToolHooks *m_tool = nullptr;
};
