/*
 * Creates a fresh options dialog for each command, so it opens with the current values.
 */
#include "framework/commands/OptionsCommands.h"

#include "desktop/DialogPlacement.h"
#include "framework/commands/FormOptions.h"

void OptionsCommands::OptionsCommand()
{
    QWidget *mainWindow = m_controls.mainWindow;
    FormOptions dialog(m_options, mainWindow);
    ShowModalBeside(dialog, mainWindow);
}
