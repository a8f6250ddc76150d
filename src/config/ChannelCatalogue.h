#pragma once
// What the driver's configuration is made of: the file and its sections and keys,
// the three channel types with their attributes (the type catalogue), the
// driver-wide settings beside the channels, and the names under which channels
// travel on the clipboard. One source for each of these values: the window, the
// rules and a script all read them from here.

#include "config/ClipboardText.h"
#include "model/DriverSettings.h"
#include "model/ObjectRecord.h"
#include "model/ToolDescriptor.h"
#include "model/TypeCatalogue.h"

#include <QString>
#include <QStringList>

namespace Channels {
// The configuration file, by file name (settings access in Win:) and as a logical path.
inline const QString ConfigFileName = QStringLiteral("VEZuzi.Ini");
inline const QString ConfigFile = QStringLiteral("Win:\\VEZuzi.Ini");
// The driver-wide settings' section and the section of each channel.
inline const QString DriverSection = QStringLiteral("VEZuzi");
inline const QString ChannelSection = QStringLiteral("Device");
// A channel's own keys, in the file and on the clipboard.
inline const QString NameKey = QStringLiteral("Name");
inline const QString TypeKey = QStringLiteral("Type");
inline const QString DescriptionKey = QStringLiteral("Description");
// The channel types.
inline const QString SerialPortType = QStringLiteral("*WinPort");
inline const QString NetworkType = QStringLiteral("*TCP/IP");
inline const QString DirectPortType = QStringLiteral("*LocalPort");
// What a channel is called in messages, one and several.
inline const QString KindSingular = QStringLiteral("Communication Channel");
inline const QString KindPlural = QStringLiteral("Communcations Channels");
// The section name of a channel on the clipboard.
inline const QString ClipboardSection = QStringLiteral("Communication Device");
// The name proposed for a new channel when the name field is empty.
inline const QString NameFallback = QStringLiteral("Channel1");
}   // namespace Channels

// The catalogue index of each channel type; Unknown for a type key that is not in it.
enum class ChannelType { Unknown = 0, SerialPort = 1, Network = 2, DirectPort = 3 };

// The attribute slots of the two serial types ("*LocalPort" has the first two)
// and of the network type.
namespace SerialSlot {
constexpr int Port = 1;
constexpr int BitRate = 2;
constexpr int Handshake = 3;
constexpr int MessageTimeOut = 4;
constexpr int CharTimeOut = 5;
constexpr int CtsTimeOut = 6;
}   // namespace SerialSlot
namespace NetworkSlot {
constexpr int Host = 1;
constexpr int Port = 2;
}   // namespace NetworkSlot

// The slots of the driver-wide settings, as the section "VEZuzi" orders them.
enum class DriverSetting {
    DefaultChannel = 1,
    LogMode = 2,
    RouteTable = 3,
    Server = 4,
    PublicCalls = 5,
    AutoCheck = 6
};

inline QString &settingValue(DriverSettings &settings, DriverSetting slot)
{
    return settings.value.at(size_t(slot));
}
inline const QString &settingValue(const DriverSettings &settings, DriverSetting slot)
{
    return settings.value.at(size_t(slot));
}
// The key of a setting in the file ("Default", "Trace", ...).
QString driverSettingKey(DriverSetting slot);

// The type of a channel by its type key (LookupTypeIndex), and a type's entry.
inline ChannelType channelTypeOf(const TypeCatalogue &catalogue, const QString &key)
{
    return ChannelType(LookupTypeIndex(catalogue, key));
}
inline const TypeDef &typeDef(const TypeCatalogue &catalogue, ChannelType type)
{
    return catalogue[int(type)];
}
inline TypeDef &typeDef(TypeCatalogue &catalogue, ChannelType type)
{
    return catalogue[int(type)];
}

// The three channel types with their keys, titles, defaults, choice lists and
// help texts; index 0 stays the empty unknown type.
TypeCatalogue channelTypeCatalogue();
// The entries of an attribute's choice list, without its last, "(Default: ...)".
QStringList listChoices(const AttrDef &attribute);
// The name of serial device `number` as the file holds it: "Com3".
QString serialPortName(int number);
// The keys and labels of the six driver-wide settings; the values are left alone.
void fillDriverSettingKeys(DriverSettings &settings);
// The default of the serial port's message time-out for the flow control shown:
// the driver waits longer for an answer when it uses hardware flow control.
QString messageTimeOutDefault(const QString &handshake);
// A channel on the clipboard: the section "Communication Device" with the
// parameters "Name", "Type", "Description", "Attribute1".."Attribute6".
ClipboardFormat channelClipboardFormat();
// The descriptor's values that speak of channels: the kind names, the clipboard
// section and the field keys, the document file. The window's own values (title,
// help, grid, printing) are the window's to fill.
void fillChannelDescriptor(ToolDescriptor &descriptor);
