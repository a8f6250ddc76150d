#include "OptionsCommands.h"

#include "DialogPlacement.h"
#include "FormOptions.h"
#include "ObjectEditor.h"

void OptionsCommands::OptionsCommand()
{
    QWidget *mainWindow = m_editor.controls().mainWindow;
    FormOptions dialog(m_editor.options(), mainWindow);
    ShowModalBeside(dialog, mainWindow);
}
