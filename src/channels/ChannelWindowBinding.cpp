// The binding of the main window to the channel layer: the control references the
// tool hands to the framework, and the tool's own controls connected to its commands.
#include "channels/ChannelWindowBinding.h"
#include "channels/ChannelTool.h"

#include "attributegrid/DescriptionArea.h"
#include "desktop/ApplicationRegistration.h"
#include "framework/window/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString RoutingTool = QStringLiteral("Prod:\\System\\Rovantel.Exe");

// The default channel's row shows a mark before its name; a screen reader hears
// it said in the row's description.
void describeDefaultChannel(const QListWidget *list)
{
    for (int row = 1; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const QString description =
            item->text().startsWith(Channels::DefaultMark) ? QStringLiteral("default channel") : QString();
        if (item->data(Qt::AccessibleDescriptionRole).toString() != description)
            item->setData(Qt::AccessibleDescriptionRole, description);
    }
}

// The descriptions follow the rows as they are added and their texts rewritten.
void followDefaultChannel(QListWidget *list)
{
    const QAbstractItemModel *rows = list->model();
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, list, [list] { describeDefaultChannel(list); });
    QObject::connect(rows, &QAbstractItemModel::dataChanged, list,
                     [list](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                         if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                             describeDefaultChannel(list);
                     });
}

}   // namespace

ChannelControls controlsOf(MainWindow &window)
{
    ChannelControls c;
    c.mainWindow = &window;
    c.objList = window.control<ObjectListBox>("CtrlObjList");
    c.buttonEnter = window.control<QPushButton>("ButtonEnter");
    c.statusLine = window.control<QAction>("CtrlStatusLine");
    c.attrName = window.control<QLineEdit>("CtrlAttrName");
    c.attrSpread = window.control<AttributeGrid>("CtrlAttrSpread");
    c.menuDelete = window.control<QAction>("MenuDelete");
    c.menuPrint = window.control<QAction>("MenuPrint");
    c.menuEdit = window.control<QMenu>("MenuEdit");
    c.menuReadOnly = window.control<QAction>("MenuReadOnly");
    c.menuTools = window.control<QMenu>("MenuTools");
    c.menuCut = window.control<QAction>("MenuCut");
    c.menuDuplicate = window.control<QAction>("MenuDuplicate");
    c.menuPaste = window.control<QAction>("MenuPaste");
    c.menuPasteSpecial = window.control<QAction>("MenuPasteSpecial");
    c.menuRename = window.control<QAction>("MenuRename");
    c.menuSave = window.control<QAction>("MenuSave");
    c.buttonSetAsDefault = window.control<QPushButton>("ButtonSetAsDefault");
    c.menuLogCommunication = window.control<QAction>("MenuLogCommunication");
    c.attrType = window.control<QComboBox>("CtrlAttrType");
    c.attrDescription = window.control<QPlainTextEdit>("CtrlAttrDescription");
    c.paraServer = window.control<QCheckBox>("CtrlParaServer");
    c.attrHelp = window.control<DescriptionArea>("CtrlAttrHelp");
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
    followDefaultChannel(window.control<ObjectListBox>("CtrlObjList"));

    window.connectCommand(window.control<QPushButton>("ButtonEnter"), [&tool] { tool.enterStep(); });
    window.connectCommand(window.control<QPushButton>("ButtonSetAsDefault"),
                          [&tool] { tool.setAsDefault(); });
    QObject::connect(window.control<AttributeGrid>("CtrlAttrSpread"), &AttributeGrid::activeRowChanged,
                     &window, [&tool] { tool.showAttributeHelp(); });
    QObject::connect(window.control<AttributeGrid>("CtrlAttrSpread"), &AttributeGrid::valueEdited, &window,
                     [&tool] { tool.attributeEdited(); });
    window.connectCommand(window.control<QPushButton>("ButtonRoutingTool"),
                          [&window] { routingToolCommand(window.lifecycle(), window.editor()); });
    QObject::connect(window.control<QComboBox>("CtrlAttrType"), qOverload<int>(&QComboBox::activated),
                     &window, [&tool](int index) { tool.typeChange(index + 1); });
    // Every click stores the box's new state, also one during a long operation,
    // so that the box never shows what the settings do not hold.
    DriverSettingsCommands &settings = tool.settingsCommands();
    QObject::connect(window.control<QCheckBox>("CtrlParaServer"), &QCheckBox::clicked, &window,
                     [&settings] { settings.serverSetting(); });
    window.connectCommand(window.control<QAction>("MenuLogCommunication"),
                          [&settings] { settings.logCommunicationCommand(); });
    window.connectCommand(window.control<QAction>("MenuViewLog"), [&settings] { settings.viewLogCommand(); });
}

void routingToolCommand(EditorLifecycle &startup, ObjectEditor &editor)
{
    if (editor.document().AskToSave() == SaveAnswer::Stop)
        return;
    startup.StartCompanion(RoutingTool, QString());
}
