// How the selection is shown in the pane and collected back from it, the type
// picked for a new channel, and the Set as default command.
#include "tool/ToolSub.h"

#include "framework/VEZezi.h"
#include "lib/GenSub1.h"

#include <QComboBox>
#include <QListWidget>

void ToolSub::SetUpGrid()
{
}

void ToolSub::FocusRow(int row)
{
    m_refusedRow = row;
}

void ToolSub::PrintAttributes(int index, int type)
{
    const TypeDef &def = m_ezi.catalogue[type];
    for (int s = 1; s <= def.attributeCount; ++s)
        m_print(def.attr.at(size_t(s)).shownTitle(), m_ezi.objects[index][s + 3]);
}

void ToolSub::ShowObject()
{
}

bool ToolSub::ApplyPane(int index)
{
    return ValidatePane(index);
}

void ToolSub::TypeChange(int /*entry*/)
{
}

void ToolSub::EnterStep()
{
}

void ToolSub::SetAsDefault()
{
}
