#include "OptionsCommands.h"

#include "DialogPlacement.h"
#include "FormOptions.h"
#include "FrameworkControls.h"

void OptionsCommands::OptionsCommand()
{
    QWidget *mainWindow = m_controls.mainWindow;
    FormOptions dialog(m_options, mainWindow);
    ShowModalBeside(dialog, mainWindow);
}
