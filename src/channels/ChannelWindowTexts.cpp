// The texts of the main window that speak of communication channels and of the
// tool's own controls.
#include "ChannelWindowBinding.h"

#include "MainWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

void dressWindow(MainWindow &window)
{
    MainWindow::setCaption(window.LabelAttr, window.LabelAttr->text(),
                           QStringLiteral("The name of the communication channel."));
    MainWindow::setCaption(window.LabelAttrType, window.LabelAttrType->text(),
                           QStringLiteral("The type of the communication channel."));
    MainWindow::setCaption(window.Label1, window.Label1->text(),
                           QStringLiteral(
                               "The description of the communication channel (for the project designer)."));
    MainWindow::setCaption(window.ButtonSetAsDefault, QStringLiteral("Set as defa&ult"),
                           QStringLiteral(
                               "Sets the selected channel as the 'Default communication channel' (Alt+U)"));
    MainWindow::setCaption(window.ButtonRoutingTool, QStringLiteral("&Routing Tool..."),
                           QStringLiteral("Starts the Communcation Routing Tool (Alt+R)"));
    MainWindow::setCaption(window.CtrlParaServer, QStringLiteral("Act as ser&ver"),
                           QStringLiteral("Selects if this computer allows other computers to use the "
                                          "communications channels of this computer (Alt+V)"));
}
