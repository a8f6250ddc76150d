// The binding of the main window to the channel layer: the controls the tool works
// with, handed to it, and the window's items of the tool's commands connected to them.
#include "channels/ChannelWindowBinding.h"
#include "channels/ChannelTool.h"

#include "attributegrid/DescriptionArea.h"
#include "desktop/ApplicationRegistration.h"
#include "framework/window/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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
    c.attrName = window.control<QLineEdit>("CtrlAttrName");
    c.attrSpread = window.control<AttributeGrid>("CtrlAttrSpread");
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

    // The tool's commands go through the window's dispatch, which holds them off
    // during a long operation; the tool ties its own fields to itself when it
    // binds them (BindControls).
    window.connectCommand(window.control<QPushButton>("ButtonEnter"), [&tool] { tool.enterStep(); });
    window.connectCommand(window.control<QPushButton>("ButtonSetAsDefault"),
                          [&tool] { tool.setAsDefault(); });
    Document &document = window.toolAccess().document;
    window.connectCommand(window.control<QPushButton>("ButtonRoutingTool"),
                          [&window, &document] { routingToolCommand(window.lifecycle(), document); });
    DriverSettingsCommands &settings = tool.settingsCommands();
    window.connectCommand(window.control<QAction>("MenuLogCommunication"),
                          [&settings] { settings.logCommunicationCommand(); });
    window.connectCommand(window.control<QAction>("MenuViewLog"), [&settings] { settings.viewLogCommand(); });
}

void routingToolCommand(EditorLifecycle &startup, Document &document)
{
    if (document.AskToSave() == SaveAnswer::Stop)
        return;
    startup.StartCompanion(RoutingTool, QString());
}
