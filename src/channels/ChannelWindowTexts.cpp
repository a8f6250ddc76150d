// The texts of the main window that speak of communication channels and of the
// tool's own controls.
#include "channels/ChannelWindowBinding.h"

#include "framework/window/MainWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// Looks up each control by object name and widget type and passes it to MainWindow::setCaption
// with a caption and a tool tip. The three labels are given their own present text back, so only
// the tool tip is new here; they must therefore exist in the window when this runs, since their
// text is read through the pointer. The buttons and the check box get a new caption as well.
void dressWindow(MainWindow &window)
{
    MainWindow::setCaption(window.control<QLabel>("LabelAttr"), window.control<QLabel>("LabelAttr")->text(),
                           QStringLiteral("The name of the communication channel."));
    MainWindow::setCaption(window.control<QLabel>("LabelAttrType"),
                           window.control<QLabel>("LabelAttrType")->text(),
                           QStringLiteral("The type of the communication channel."));
    MainWindow::setCaption(window.control<QLabel>("Label1"), window.control<QLabel>("Label1")->text(),
                           QStringLiteral(
                               "The description of the communication channel (for the project designer)."));
    // The ampersand marks the access key, here U, and the tool tip repeats it in words as Alt+U.
    // Change both together, and keep the letter distinct from R and V below.
    MainWindow::setCaption(window.control<QPushButton>("ButtonSetAsDefault"),
                           QStringLiteral("Set as defa&ult"),
                           QStringLiteral(
                               "Sets the selected channel as the 'Default communication channel' (Alt+U)"));
    MainWindow::setCaption(window.control<QPushButton>("ButtonRoutingTool"),
                           QStringLiteral("&Routing Tool..."),
                           QStringLiteral("Starts the Communcation Routing Tool (Alt+R)"));
    MainWindow::setCaption(window.control<QCheckBox>("CtrlParaServer"), QStringLiteral("Act as ser&ver"),
                           QStringLiteral("Selects if this computer allows other computers to use the "
                                          "communications channels of this computer (Alt+V)"));
}
