// The channel types, the driver-wide settings' keys and labels, and the channel
// values of the descriptor.
#include "config/ChannelCatalogue.h"

#include "core/SharedTexts.h"

#include <QStringList>

namespace {

// "(Default: x)", the last entry of every choice list.
QString defaultEntry(const QString &defaultValue)
{
    // The opening bracket is the mark by which listChoices knows this entry and drops it, so the
    // two have to change together.
    return QStringLiteral("(Default: ") + defaultValue + QLatin1Char(')');
}

// "Com1<Tab>...<Tab>Com<last><Tab>(Default: Com1)"
QString portChoices(int last)
{
    QString list;
    // Each name brings its own Tab, so the default entry follows without a further separator.
    for (int n = 1; n <= last; ++n)
        list += serialPortName(n) + Tab;
    return list + defaultEntry(QStringLiteral("Com1"));
}

// For "No" and "Hardware" with the default "No" this gives "No<Tab>Hardware<Tab>(Default: No)".
// The default is only shown text here; the value itself goes to attribute() separately, and
// nothing compares the two.
QString choices(const QStringList &entries, const QString &defaultValue)
{
    return (entries + QStringList{defaultEntry(defaultValue)}).join(Tab);
}

// An empty choiceList stands for an attribute without suggestions: listChoices then returns no
// entries.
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

// Plain character pointers let the table be constexpr; the QStrings are made from them, as
// Latin-1, when a key or label is fetched.
struct SettingName {
    const char *key;
    const char *label;
};

// In slot order, from DriverSetting::DefaultChannel on.
constexpr SettingName SettingNames[DriverSettings::Count] = {
    {"Default", "Default channel"}, {"Trace", "Log mode"},           {"RouteTable", "Route table"},
    {"IncomingTCPIP", "Server"},    {"PublicCalls", "Public calls"}, {"AutoCheck", "Auto Check Revision"},
};

}   // namespace

// Slots count from 1 and the table's rows from 0, so slot 1 reads row 0, "Default". The slot is
// not checked: it must lie between 1 and DriverSettings::Count.
QString driverSettingKey(DriverSetting slot)
{
    return QString::fromLatin1(SettingNames[int(slot) - 1].key);
}

void fillDriverSettingKeys(DriverSettings &s)
{
    // Entry 0 of both arrays belongs to no setting and keeps whatever it held.
    for (int k = 1; k <= DriverSettings::Count; ++k) {
        s.key.at(size_t(k)) = QString::fromLatin1(SettingNames[k - 1].key);
        s.label.at(size_t(k)) = QString::fromLatin1(SettingNames[k - 1].label);
    }
}

// The catalogue is built anew on each call and returned by value, so a caller may change its copy
// without touching another's. Attributes are placed by slot constant, not by order of assignment,
// and each type's attributeCount is set by hand: adding an attribute means changing both.
TypeCatalogue channelTypeCatalogue()
{
    TypeCatalogue catalogue;

    const QString portHelp = QStringLiteral("The port device to use for this communication channel.") + CrLf
                             + QStringLiteral("The device names are defined in Windows.");
    const QString bitRateHelp =
        QStringLiteral("The communication speed to use for this communication channel.");
    const QString bitRateChoices =
        choices({"28800", "19200", "14400", "9600", "4800", "2400", "1200", "600", "300"},
                QStringLiteral("9600"));

    // This must stay a reference: the assignments below write through it into the catalogue that
    // is returned.
    TypeDef &winPort = typeDef(catalogue, ChannelType::SerialPort);
    winPort.attributeCount = 6;
    winPort.displayName = QStringLiteral("Serial port");
    winPort.key = Channels::SerialPortType;
    winPort.attr[SerialSlot::Port] = attribute("Port", QString(), "Com1", portChoices(12), portHelp);
    winPort.attr[SerialSlot::BitRate] =
        attribute("BitRate", "Bit rate (bps)", "9600", bitRateChoices, bitRateHelp);
    // This is the one attribute marked listOnly; the port and the bit rate have choice lists too,
    // but without that mark.
    winPort.attr[SerialSlot::Handshake] =
        attribute("Handshake", "Flow control", "No", choices({"No", "Hardware"}, QStringLiteral("No")),
                  QStringLiteral("Selects if handshaking with CTS shall be handled.") + CrLf
                      + QStringLiteral("This might be required by ")
                      + QStringLiteral("some communication devices to wait for the communication direction "
                                       "to change (send/receive switch-over)."),
                  true);
    // The default names two values because it depends on the flow control: messageTimeOutDefault
    // gives 600 for hardware handshake and 100 otherwise.
    winPort.attr[SerialSlot::MessageTimeOut] =
        attribute("MessageTimeOut", "Message time-out (ms)", "100/600", QString(),
                  QStringLiteral("Time-out to wait for a communication answer.") + CrLf
                      + QStringLiteral("It might be necessary to increase this ")
                      + QStringLiteral("when using communication devices with long delays."));
    winPort.attr[SerialSlot::CharTimeOut] =
        attribute("CharTimeOut", "Character time-out (ms)", "0", QString(),
                  QStringLiteral("Time-out to wait between characters in a communication answer.") + CrLf
                      + QStringLiteral("It might be necessary to increase this when using communication "
                                       "devices that ")
                      + QStringLiteral("buffers the messages and sometimes creates delayes in the character "
                                       "stream."));
    winPort.attr[SerialSlot::CtsTimeOut] =
        attribute("CtsTimeOut", "CTS time-out (ms)", "5000", QString(),
                  QStringLiteral("Time-out to wait for CTS (when using flow control)."));

    // The key "Port" occurs here as well as in the serial types, but holds an IP port number
    // instead of a device name, so a key has a meaning only together with its type.
    TypeDef &network = typeDef(catalogue, ChannelType::Network);
    network.attributeCount = 2;
    network.displayName = QStringLiteral("TCP/IP Network");
    network.key = Channels::NetworkType;
    network.attr[NetworkSlot::Host] =
        attribute("Host", "Host (IP address)", "No", QString(),
                  QStringLiteral("The default IP address to use for this communication channel.") + CrLf
                      + QStringLiteral("This can used when you have only ONE communication route of type "
                                       "TCP/IP Network")
                      + CrLf
                      + QStringLiteral("If you have SEVERAL communication routes, the IP adress shall be "
                                       "configured in ")
                      + QStringLiteral("Communication Routing Tool instead."));
    network.attr[NetworkSlot::Port] =
        attribute("Port", "Port (IP port number)", "26486", QString(),
                  QStringLiteral("The IP Port number to use.") + CrLf
                      + QStringLiteral("This can be used to be able to communicate through fire walls."));

    // This type shares the slots, help and bit rates of the serial port, but offers only Com1 to
    // Com4 and defines neither flow control nor time-outs.
    TypeDef &localPort = typeDef(catalogue, ChannelType::DirectPort);
    localPort.attributeCount = 2;
    localPort.displayName = QStringLiteral("Serial port (Hardware directly)");
    localPort.key = Channels::DirectPortType;
    localPort.attr[SerialSlot::Port] = attribute("Port", QString(), "Com1", portChoices(4), portHelp);
    localPort.attr[SerialSlot::BitRate] =
        attribute("BitRate", "Bit rate (bps)", "9600", bitRateChoices, bitRateHelp);
    return catalogue;
}

QStringList listChoices(const AttrDef &attribute)
{
    // Skipping empty parts turns an empty choice list into an empty result rather than one blank
    // entry, which is why last() is guarded below. Only the last entry is tested for the bracket:
    // "No<Tab>Hardware<Tab>(Default: No)" gives "No" and "Hardware".
    QStringList entries = attribute.choiceList.split(Tab, Qt::SkipEmptyParts);
    if (!entries.isEmpty() && entries.last().startsWith(QLatin1Char('(')))
        entries.removeLast();
    return entries;
}

QString serialPortName(int number)
{
    return QStringLiteral("Com") + QString::number(number);
}

QString messageTimeOutDefault(const QString &handshake)
{
    // The comparison ignores case, so the catalogue's spelling "Hardware" matches too. Any other
    // value, an empty one included, gets 100.
    return handshake.compare(QStringLiteral("HardWare"), Qt::CaseInsensitive) == 0 ? QStringLiteral("600")
                                                                                   : QStringLiteral("100");
}

ClipboardFormat channelClipboardFormat()
{
    ClipboardFormat format;
    format.sectionName = Channels::ClipboardSection;
    format.fieldKey[ObjectRecord::Name] = Channels::NameKey;
    format.fieldKey[ObjectRecord::Type] = Channels::TypeKey;
    format.fieldKey[ObjectRecord::Description] = Channels::DescriptionKey;
    // Attribute fields are named by slot number, "Attribute1" and so on, and not by the
    // attribute's own key, so the same field keys serve every channel type. The loop runs over all
    // slots, also those a type does not use.
    for (int slot = 1; slot <= ObjectRecord::AttributeSlots; ++slot)
        format.fieldKey.at(size_t(ObjectRecord::attributeField(slot))) =
            QStringLiteral("Attribute") + QString::number(slot);
    // The format carries the catalogue along, since the numbered keys alone do not tell which
    // attribute a slot holds for a given type.
    format.catalogue = channelTypeCatalogue();
    return format;
}

// The section name and column titles are taken from the clipboard format, so a field key changed
// there changes the column title with it.
void fillChannelDescriptor(ToolDescriptor &d)
{
    const ClipboardFormat format = channelClipboardFormat();
    d.kindSingular = Channels::KindSingular;
    d.kindPlural = Channels::KindPlural;
    d.clipboardSection = format.sectionName;
    d.columnTitle = format.fieldKey;
    d.documentKind.clear();
    d.documentFile = Channels::ConfigFile;
}
