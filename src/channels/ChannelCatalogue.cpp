// The tool's constants: the descriptor the framework reads, the keys and labels of
// the driver-wide settings, the channel type catalogue, and the start-up sequence
// that puts them in place.
#include "ChannelTool.h"

#include "ChannelConstants.h"
#include "ConfigFileRepair.h"
#include "LogicalPaths.h"
#include "ObjectEditor.h"
#include "SharedTexts.h"

#include <QComboBox>

namespace {

// "(Default: x)", the last entry of every choice list.
QString defaultEntry(const QString &defaultValue)
{
    // Keep this prefix: showsPlaceholder in PaneFieldText.cpp recognises a placeholder by its
    // first nine characters, "(default:" in any letter case.
    return QStringLiteral("(Default: ") + defaultValue + QLatin1Char(')');
}

// "Com1<Tab>...<Tab>Com<last><Tab>(Default: Com1)"
QString portChoices(int last)
{
    // Each port brings its own trailing Tab, so the default entry can be appended directly. With
    // last = 4 the list holds Com1 to Com4 and then the default, five entries in all.
    QString list;
    for (int n = 1; n <= last; ++n)
        list += QStringLiteral("Com") + QString::number(n) + Tab;
    return list + defaultEntry(QStringLiteral("Com1"));
}

QString choices(const QStringList &entries, const QString &defaultValue)
{
    // The default entry is joined like the others, so {"No", "Hardware"} with default "No" gives
    // No<Tab>Hardware<Tab>(Default: No).
    return (entries + QStringList{defaultEntry(defaultValue)}).join(Tab);
}

AttrDef attribute(const QString &key, const QString &title, const QString &defaultValue,
                  const QString &choiceList, const QString &helpText, bool listOnly = false)
{
    AttrDef a;
    a.key = key;
    a.title = title;
    a.defaultValue = defaultValue;
    a.choiceList = choiceList;
    a.helpText = helpText;
    a.listOnly = listOnly;
    return a;
}

}   // namespace

// Fills in the fixed facts about this tool: its titles, files, clipboard section and grid layout.
// InitTool calls it before setUpGrid.
void ChannelTool::fillDescriptor(ToolDescriptor &d)
{
    d.toolTitle = Channels::ToolTitle;
    d.kindSingular = QStringLiteral("Communication Channel");
    d.kindPlural = QStringLiteral("Communcations Channels");
    d.clipboardSection = QStringLiteral("Communication Device");
    d.documentKind.clear();
    d.documentFile = Channels::ConfigFile;
    d.settingsFile = QStringLiteral("TAVsys.Ini");
    d.helpFile = QStringLiteral("Prod:\\System\\Zaderadododar Ezaz.Html");
    d.proposeDefaultNames = 1;
    d.toolPrintsObjects = true;
    d.gridLabelColumn = 1;
    d.gridValueColumn = 2;
    // Column titles count from 1 and entry 0 stays blank. Name, type and description take 1 to 3,
    // which is why the loop below adds 3: Attribute1 lands in entry 4.
    d.columnTitle[0].clear();
    d.columnTitle[1] = Channels::NameKey;
    d.columnTitle[2] = Channels::TypeKey;
    d.columnTitle[3] = Channels::DescriptionKey;
    for (int n = 1; n <= TypeDef::MaxAttributes; ++n)
        d.columnTitle.at(size_t(n) + 3) = QStringLiteral("Attribute") + QString::number(n);
}

void ChannelTool::fillDriverSettingKeys(DriverSettings &s)
{
    // keys and labels are parallel: the same position in both describes one setting, so "Trace" is
    // shown as "Log mode" and "IncomingTCPIP" as "Server". Insert or reorder entries in both
    // together, and keep DriverSettings::Count no larger than the arrays.
    static const char *const keys[] = {"Default",       "Trace",       "RouteTable",
                                       "IncomingTCPIP", "PublicCalls", "AutoCheck"};
    static const char *const labels[] = {"Default channel", "Log mode",     "Route table",
                                         "Server",          "Public calls", "Auto Check Revision"};
    for (int k = 1; k <= DriverSettings::Count; ++k) {
        // Settings are numbered from 1 but the C arrays from 0, so setting 1 takes keys[0],
        // "Default".
        s.key.at(size_t(k)) = QString::fromLatin1(keys[k - 1]);
        s.label.at(size_t(k)) = QString::fromLatin1(labels[k - 1]);
    }
}

// Defines the channel types, with the attributes, defaults, choices and help texts of each. Types
// and attribute slots both count from 1. A type's attributeCount has to match the slots filled for
// it, because code such as checkFileCharacters walks slots 1 to attributeCount.
void ChannelTool::buildTypeCatalogue(TypeCatalogue &catalogue)
{
    // Starts from an empty catalogue, so building it again leaves nothing behind from an earlier
    // build.
    catalogue = TypeCatalogue();

    const QString portHelp = QStringLiteral("The port device to use for this communication channel.") + CrLf
                             + QStringLiteral("The device names are defined in Windows.");
    const QString bitRateHelp =
        QStringLiteral("The communication speed to use for this communication channel.");
    // Shared by both serial types, so a change to the rates or their default applies to types 1
    // and 3. The default is also given separately in each attribute call and has to agree with the
    // one here.
    const QString bitRateChoices =
        choices({"28800", "19200", "14400", "9600", "4800", "2400", "1200", "600", "300"},
                QStringLiteral("9600"));

    // The reference writes straight into the catalogue entry. The index matters: InitTool reads
    // types 1 and 2 by number to fill the type field.
    TypeDef &winPort = catalogue[1];
    winPort.attributeCount = 6;
    winPort.displayName = QStringLiteral("Serial port");
    winPort.key = Channels::SerialPortType;
    winPort.attr[1] = attribute("Port", QString(), "Com1", portChoices(12), portHelp);
    winPort.attr[2] = attribute("BitRate", "Bit rate (bps)", "9600", bitRateChoices, bitRateHelp);
    // The final true marks this attribute list-only. Port and BitRate have choice lists too but
    // leave the flag at its default of false.
    winPort.attr[3] =
        attribute("Handshake", "Flow control", "No", choices({"No", "Hardware"}, QStringLiteral("No")),
                  QStringLiteral("Selects if handshaking with CTS shall be handled.") + CrLf
                      + QStringLiteral("This might be required by ")
                      + QStringLiteral("some communication devices to wait for the communication direction "
                                       "to change (send/receive switch-over)."),
                  true);
    // An empty choice list: this attribute has a default value but no entries to pick from.
    winPort.attr[4] = attribute("MessageTimeOut", "Message time-out (ms)", "100/600", QString(),
                                QStringLiteral("Time-out to wait for a communication answer.") + CrLf
                                    + QStringLiteral("It might be necessary to increase this ")
                                    + QStringLiteral("when using communication devices with long delays."));
    winPort.attr[5] =
        attribute("CharTimeOut", "Character time-out (ms)", "0", QString(),
                  QStringLiteral("Time-out to wait between characters in a communication answer.") + CrLf
                      + QStringLiteral("It might be necessary to increase this when using communication "
                                       "devices that ")
                      + QStringLiteral("buffers the messages and sometimes creates delayes in the character "
                                       "stream."));
    winPort.attr[6] = attribute("CtsTimeOut", "CTS time-out (ms)", "5000", QString(),
                                QStringLiteral("Time-out to wait for CTS (when using flow control)."));

    TypeDef &network = catalogue[2];
    network.attributeCount = 2;
    network.displayName = QStringLiteral("TCP/IP Network");
    network.key = Channels::NetworkType;
    // The default is the word "No", not an address, so code that reads Host has to expect it.
    network.attr[1] =
        attribute("Host", "Host (IP address)", "No", QString(),
                  QStringLiteral("The default IP address to use for this communication channel.") + CrLf
                      + QStringLiteral("This can used when you have only ONE communication route of type "
                                       "TCP/IP Network")
                      + CrLf
                      + QStringLiteral("If you have SEVERAL communication routes, the IP adress shall be "
                                       "configured in ")
                      + QStringLiteral("Communication Routing Tool instead."));
    // This key is also used by the serial types, where Port holds a device name such as Com1. What
    // the value means depends on the channel's type.
    network.attr[2] =
        attribute("Port", "Port (IP port number)", "26486", QString(),
                  QStringLiteral("The IP Port number to use.") + CrLf
                      + QStringLiteral("This can be used to be able to communicate through fire walls."));

    // InitTool does not add this type to the type field, though its definition stays in the
    // catalogue. It offers ports Com1 to Com4, where type 1 goes up to Com12, and has no flow
    // control or time-out attributes.
    TypeDef &localPort = catalogue[3];
    localPort.attributeCount = 2;
    localPort.displayName = QStringLiteral("Serial port (Hardware directly)");
    localPort.key = Channels::DirectPortType;
    localPort.attr[1] = attribute("Port", QString(), "Com1", portChoices(4), portHelp);
    localPort.attr[2] = attribute("BitRate", "Bit rate (bps)", "9600", bitRateChoices, bitRateHelp);
}

// Start-up sequence, in which the order counts: the catalogue has to be built before its display
// names are copied into the type field.
void ChannelTool::InitTool()
{
    StartupCheck();
    BindControls();
    fillDescriptor(m_editor.descriptor);
    fillDriverSettingKeys(m_editor.settings);
    setUpGrid();
    buildTypeCatalogue(m_editor.catalogue);
    // Without a type field this step is skipped and start-up goes on. Clearing first prevents
    // duplicate entries if the list already has some. Entries follow catalogue order, but combo
    // box indexes count from 0, so type 1 is at index 0.
    if (m_controls.attrType) {
        m_controls.attrType->clear();
        m_controls.attrType->addItem(m_editor.catalogue[1].displayName);
        m_controls.attrType->addItem(m_editor.catalogue[2].displayName);
    }
    // Resolved from the same constant that fillDescriptor puts in documentFile, so both name one
    // file.
    m_configPath = PhysicalPath(Channels::ConfigFile);
}
