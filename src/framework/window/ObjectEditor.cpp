#include "framework/window/ObjectEditor.h"

ObjectEditor::ObjectEditor(QObject *parent) : QObject(parent)
{
    m_selection.setListener(&m_editCycle);
    m_history.setPendingEdit(&m_editCycle);
    m_document.setRecovery(&m_recovery);
}

ObjectEditor::~ObjectEditor() = default;
