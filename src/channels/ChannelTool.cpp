// The framework's hooks that are neither file, check nor presentation: the
// start-up of the tool, the event hook, the object list's line text and the
// binding of the window's controls.
#include "channels/ChannelTool.h"

#include "channels/StartupRepair.h"
#include "config/ChannelCatalogue.h"
#include "core/LogicalPaths.h"
#include "framework/window/ObjectEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

ChannelTool::ChannelTool(ObjectEditor &editor)
    : m_editor(editor), m_print([&editor](const QString &label, const QString &value) {
          editor.printing().PrintField(label, value);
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
    fillDescriptor(m_editor.descriptor());
    fillDriverSettingKeys(m_editor.settings());
    setUpGrid();
    m_editor.catalogue() = channelTypeCatalogue();
    // The types a channel can be given, entry k picking catalogue type k.
    if (m_controls.attrType) {
        m_controls.attrType->clear();
        m_controls.attrType->addItem(typeDef(m_editor.catalogue(), ChannelType::SerialPort).displayName);
        m_controls.attrType->addItem(typeDef(m_editor.catalogue(), ChannelType::Network).displayName);
    }
    m_file.setPath(PhysicalPath(Channels::ConfigFile));
}

void ChannelTool::BindControls()
{
    FrameworkControls &f = m_editor.controls();
    const ChannelControls &c = m_controls;
    f.mainWindow = c.mainWindow;
    f.formOptions = c.formOptions;
    f.objList = c.objList;
    f.buttonEnter = c.buttonEnter;
    f.statusLine = c.statusLine;
    f.attrName = c.attrName;
    f.attrSpread = c.attrSpread;
    f.menuDelete = c.menuDelete;
    f.menuPrint = c.menuPrint;
    f.menuEdit = c.menuEdit;
    f.menuReadOnly = c.menuReadOnly;

    // The enable lists name only controls that exist; their order is kept.
    const auto fill = [](QList<QPointer<QObject>> &list, std::initializer_list<QObject *> entries) {
        list.clear();
        for (QObject *entry : entries)
            if (entry)
                list.append(entry);
    };
    fill(f.documentList, {c.menuEdit.data(), c.menuTools.data()});
    fill(f.writeList, {c.menuDelete.data(), c.menuCut.data(), c.menuDuplicate.data(), c.menuPaste.data(),
                       c.menuPasteSpecial.data(), c.menuRename.data(), c.menuSave.data(), c.paraServer.data(),
                       c.buttonSetAsDefault.data(), c.menuLogCommunication.data()});
}

QString ChannelTool::ObjectListText(int index) const
{
    const QString &name = m_editor.objects()[index][ObjectRecord::Name];
    if (name.compare(settingValue(m_editor.settings(), DriverSetting::DefaultChannel), Qt::CaseInsensitive)
        == 0)
        return Channels::DefaultMark + name;
    return name;
}

ToolEventResult ChannelTool::ToolEvent(ToolEventCode code, QString &text)
{
    QString &defaultChannel = settingValue(m_editor.settings(), DriverSetting::DefaultChannel);
    switch (code) {
    case ToolEventCode::Rename:
        if (text.compare(defaultChannel, Qt::CaseInsensitive) == 0)
            defaultChannel = m_editor.pane()[ObjectRecord::Name];
        return ToolEventResult::Yes;
    case ToolEventCode::Write: return WriteConfiguration() ? ToolEventResult::Yes : ToolEventResult::No;
    case ToolEventCode::Release:
    case ToolEventCode::Unload: m_file.release(); return ToolEventResult::Yes;
    case ToolEventCode::ProposeName:
        m_editor.pane()[ObjectRecord::Name] =
            m_editor.objectOps().UniqueName(m_editor.pane()[ObjectRecord::Name], Channels::NameFallback);
        return ToolEventResult::Yes;
    case ToolEventCode::Restored:
        showServerState(settingValue(m_editor.settings(), DriverSetting::Server));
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
    if (object < 1 || object > m_editor.objects().count)
        return ToolEventResult::Yes;
    switch (code) {
    case ToolEventCode::Delete: {
        // The default channel deleted leaves the driver without one.
        QString &defaultChannel = settingValue(m_editor.settings(), DriverSetting::DefaultChannel);
        if (m_editor.objects()[object][ObjectRecord::Name].compare(defaultChannel, Qt::CaseInsensitive) == 0)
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
    const ObjectRecord &object = m_editor.objects()[index];
    const auto &title = m_editor.descriptor().columnTitle;
    const int type = LookupTypeIndex(m_editor.catalogue(), object[ObjectRecord::Type]);
    m_print(title[ObjectRecord::Name], object[ObjectRecord::Name]);
    m_print(title[ObjectRecord::Type], m_editor.catalogue()[type].displayName);
    m_print(title[ObjectRecord::Description], object[ObjectRecord::Description]);
    printAttributes(index, type);
}
