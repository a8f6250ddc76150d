// The framework's hooks that are neither file, check nor presentation: the
// start-up of the tool, the event hook, the object list's line text and the
// binding of the tool's own controls.
#include "channels/ChannelTool.h"

#include "channels/StartupRepair.h"
#include "config/ChannelCatalogue.h"
#include "core/LogicalPaths.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/printing/PrintCommands.h"

#include "attributegrid/AttributeGrid.h"

#include <QCheckBox>
#include <QComboBox>

ChannelTool::ChannelTool(const ToolAccess &editor)
    : m_editor(editor), m_print([printing = &editor.printing](const QString &label, const QString &value) {
          printing->PrintField(label, value);
      })
{
}

ChannelTool::~ChannelTool() = default;

void ChannelTool::fillDescriptor(ToolDescriptor &d)
{
    fillChannelDescriptor(d);
    d.toolTitle = Channels::ToolTitle;
    d.settingsFile = QStringLiteral("TAVsys.Ini");
    d.helpFile = QStringLiteral("Prod:\\System\\Zaderadododar Ezaz.Html");
    d.proposeDefaultNames = 1;
    d.toolPrintsObjects = true;
    d.gridLabelColumn = 1;
    d.gridValueColumn = 2;
}

void ChannelTool::InitTool()
{
    (void)startupRepair();
    BindControls();
    fillDescriptor(m_editor.descriptor);
    fillDriverSettingKeys(m_editor.settings);
    setUpGrid();
    m_editor.catalogue = channelTypeCatalogue();
    // The types a channel can be given, entry k picking catalogue type k.
    if (m_controls.attrType) {
        m_controls.attrType->clear();
        m_controls.attrType->addItem(typeDef(m_editor.catalogue, ChannelType::SerialPort).displayName);
        m_controls.attrType->addItem(typeDef(m_editor.catalogue, ChannelType::Network).displayName);
    }
    m_file.setPath(PhysicalPath(Channels::ConfigFile));
}

void ChannelTool::BindControls()
{
    // What the tool shows follows the user in its own controls: a type picked
    // clears the grid's values for it, the grid's active row shows its help, a
    // value edited in the grid is marked when it breaks its rule, and a click on
    // the server box stores the box's new state, also one during a long
    // operation, so that the box never shows what the settings do not hold.
    const ChannelControls &c = m_controls;
    if (QComboBox *types = c.attrType)
        QObject::connect(types, qOverload<int>(&QComboBox::activated), &m_bindings,
                         [this](int entry) { typeChange(entry + 1); });
    if (AttributeGrid *grid = c.attrSpread) {
        QObject::connect(grid, &AttributeGrid::activeRowChanged, &m_bindings,
                         [this] { showAttributeHelp(); });
        QObject::connect(grid, &AttributeGrid::valueEdited, &m_bindings, [this] { attributeEdited(); });
    }
    if (QCheckBox *server = c.paraServer)
        QObject::connect(server, &QCheckBox::clicked, &m_bindings,
                         [this] { m_settingsCommands.serverSetting(); });
}

QString ChannelTool::ObjectListText(int index) const
{
    const QString &name = m_editor.objects[index][ObjectRecord::Name];
    if (name.compare(settingValue(m_editor.settings, DriverSetting::DefaultChannel), Qt::CaseInsensitive)
        == 0)
        return Channels::DefaultMark + name;
    return name;
}

ToolEventResult ChannelTool::ToolEvent(ToolEventCode code, QString &text)
{
    QString &defaultChannel = settingValue(m_editor.settings, DriverSetting::DefaultChannel);
    switch (code) {
    case ToolEventCode::Rename:
        if (text.compare(defaultChannel, Qt::CaseInsensitive) == 0)
            defaultChannel = m_editor.pane[ObjectRecord::Name];
        return ToolEventResult::Yes;
    case ToolEventCode::Write: return WriteConfiguration() ? ToolEventResult::Yes : ToolEventResult::No;
    case ToolEventCode::Release:
    case ToolEventCode::Unload: m_file.release(); return ToolEventResult::Yes;
    case ToolEventCode::ProposeName:
        m_editor.pane[ObjectRecord::Name] =
            m_editor.objectOps.UniqueName(m_editor.pane[ObjectRecord::Name], Channels::NameFallback);
        return ToolEventResult::Yes;
    case ToolEventCode::Restored:
        showServerState(settingValue(m_editor.settings, DriverSetting::Server));
        return ToolEventResult::Yes;
    case ToolEventCode::PasteStart: m_pasting = true; return ToolEventResult::Yes;
    case ToolEventCode::ObjectsChanged: m_pasting = false; return ToolEventResult::Yes;
    default:
        // Change, Add, Paste, Closed, Copied, Revisions and the copy's handle event
        // need nothing from this tool; clipboard data of another kind
        // (ForeignSection) is refused with the framework's message; unknown codes let
        // the framework go on.
        return ToolEventResult::Yes;
    }
}

ToolEventResult ChannelTool::objectEvent(ToolEventCode code, int object)
{
    if (object < 1 || object > m_editor.objects.count)
        return ToolEventResult::Yes;
    switch (code) {
    case ToolEventCode::Delete: {
        // The default channel deleted leaves the driver without one.
        QString &defaultChannel = settingValue(m_editor.settings, DriverSetting::DefaultChannel);
        if (m_editor.objects[object][ObjectRecord::Name].compare(defaultChannel, Qt::CaseInsensitive) == 0)
            defaultChannel.clear();
        return ToolEventResult::Yes;
    }
    case ToolEventCode::PrintObject: printObject(object); return ToolEventResult::Yes;
    default:
        // A channel cut keeps its place as the default: it may be pasted again.
        return ToolEventResult::Yes;
    }
}

void ChannelTool::printObject(int index)
{
    if (!m_print)
        return;
    const ObjectRecord &object = m_editor.objects[index];
    const auto &title = m_editor.descriptor.columnTitle;
    const int type = LookupTypeIndex(m_editor.catalogue, object[ObjectRecord::Type]);
    m_print(title[ObjectRecord::Name], object[ObjectRecord::Name]);
    m_print(title[ObjectRecord::Type], m_editor.catalogue[type].displayName);
    m_print(title[ObjectRecord::Description], object[ObjectRecord::Description]);
    printAttributes(index, type);
}
