// The binding of the main window to the channel layer: the control references the
// tool hands to the framework, and the tool's own controls connected to its commands.
#include "ChannelWindowBinding.h"
#include "ChannelTool.h"

#include "ApplicationRegistration.h"
#include "MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString RoutingTool = QStringLiteral("Prod:\\System\\Rovantel.Exe");
}

ChannelControls controlsOf(MainWindow &window)
{
    ChannelControls c;
    c.mainWindow = &window;
    c.objList = window.CtrlObjList;
    c.buttonEnter = window.ButtonEnter;
    c.statusLine = window.CtrlStatusLine;
    c.attrName = window.CtrlAttrName;
    c.attrSpread = window.CtrlAttrSpread;
    c.menuDelete = window.MenuDelete;
    c.menuPrint = window.MenuPrint;
    c.menuEdit = window.MenuEdit;
    c.menuReadOnly = window.MenuReadOnly;
    c.menuTools = window.MenuTools;
    c.menuCut = window.MenuCut;
    c.menuDuplicate = window.MenuDuplicate;
    c.menuPaste = window.MenuPaste;
    c.menuPasteSpecial = window.MenuPasteSpecial;
    c.menuRename = window.MenuRename;
    c.menuSave = window.MenuSave;
    c.buttonSetAsDefault = window.ButtonSetAsDefault;
    c.menuLogCommunication = window.MenuLogCommunication;
    c.attrType = window.CtrlAttrType;
    c.attrDescription = window.CtrlAttrDescription;
    c.paraServer = window.CtrlParaServer;
    return c;
}

void bindWindow(ChannelTool &tool, MainWindow &window)
{
    // The boxes that the start-up shows before the window is up (the repair of
    // the file, a file with too many channels) carry the program's title too.
    setApplicationTitle(Channels::ToolTitle);
    dressWindow(window);
    tool.setControls(controlsOf(window));
    window.setTool(&tool);

    window.connectCommand(window.ButtonEnter, [&tool] { tool.enterStep(); });
    window.connectCommand(window.ButtonSetAsDefault, [&tool] { tool.setAsDefault(); });
    window.connectCommand(window.ButtonRoutingTool,
                          [&window] { routingToolCommand(window.lifecycle(), window.editor()); });
    QObject::connect(window.CtrlAttrType, qOverload<int>(&QComboBox::activated), &window,
                     [&tool](int index) { tool.typeChange(index + 1); });
    // Every click stores the box's new state, also one during a long operation,
    // so that the box never shows what the settings do not hold.
    DriverSettingsCommands &settings = tool.settingsCommands();
    QObject::connect(window.CtrlParaServer, &QCheckBox::clicked, &window,
                     [&settings] { settings.serverSetting(); });
    window.connectCommand(window.MenuLogCommunication, [&settings] { settings.logCommunicationCommand(); });
    window.connectCommand(window.MenuViewLog, [&settings] { settings.viewLogCommand(); });
}

void routingToolCommand(EditorLifecycle &startup, ObjectEditor &editor)
{
    if (editor.document().AskToSave() == SaveAnswer::Stop)
        return;
    startup.StartCompanion(RoutingTool, QString());
}
