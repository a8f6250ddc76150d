#pragma once
// The names the channel layer shares with the driver: its configuration file, the
// file's sections and keys, and the channel type keys.

#include <QString>

namespace Channels {
// The program's title: the caption of its window and of every message box.
inline const QString ToolTitle = QStringLiteral("Zaderadododar Ezaz");
// The configuration file, by file name (settings access in Win:) and as a logical path.
inline const QString ConfigFileName = QStringLiteral("VEZuzi.Ini");
inline const QString ConfigFile = QStringLiteral("Win:\\VEZuzi.Ini");
// The driver-wide settings' section and the section of each channel.
inline const QString DriverSection = QStringLiteral("VEZuzi");
inline const QString ChannelSection = QStringLiteral("Device");
// The driver section's record of the start-up repair's revision.
inline const QString RepairRevisionKey = QStringLiteral("AutoCheck");
// A channel's own keys.
inline const QString NameKey = QStringLiteral("Name");
inline const QString TypeKey = QStringLiteral("Type");
inline const QString DescriptionKey = QStringLiteral("Description");
// The channel types.
inline const QString SerialPortType = QStringLiteral("*WinPort");
inline const QString NetworkType = QStringLiteral("*TCP/IP");
inline const QString DirectPortType = QStringLiteral("*LocalPort");
// The name proposed for a new channel when the name field is empty.
inline const QString NameFallback = QStringLiteral("Channel1");
}   // namespace Channels
