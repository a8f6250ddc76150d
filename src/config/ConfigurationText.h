#pragma once
// The driver's configuration file as bytes and as records.
//
// The file holds one section "VEZuzi" with the driver-wide settings, keyed as
// DriverSetting names them, and one section "Device" per channel with "Name",
// "Type", "Description" and the attributes of the channel's type, keyed by the
// type catalogue. Reading takes what the records hold and nothing else: sections of
// other names and keys the catalogue does not name for a channel's type are not
// read. Composing writes the records in that fixed order, a key only when its
// value is not empty, in the encoding the file was read in.

#include "core/ProfileTree.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/TypeCatalogue.h"

#include <QByteArray>

// What a read found besides the records.
struct ConfigurationRead {
    // The file holds a "VEZuzi" or a "Device" section, or nothing but blank lines;
    // anything else (a binary file, a text of another kind) is no configuration.
    bool isConfiguration = true;
    // The "Device" sections of the file; those beyond the object list's capacity
    // are not read.
    int channelSections = 0;
    ProfileEncoding encoding = ProfileEncoding::Windows1252;

    int unreadChannels() const;
};

// Reads the bytes into the records: the channels in file order into `objects`
// (emptied first; at most ObjectList::Capacity), and the settings into
// `settings`. The default channel is always read afresh; without a "VEZuzi"
// section the other settings keep what they held.
[[nodiscard]] ConfigurationRead readConfigurationText(const QByteArray &bytes, const TypeCatalogue &catalogue,
                                                      DriverSettings &settings, ObjectList &objects);

// Makes the default channel name a channel that exists: when no channel has its
// name (letter case ignored), the first channel's name, or empty without channels.
// True when it was set so.
[[nodiscard]] bool fixUpDefaultChannel(DriverSettings &settings, const ObjectList &objects);

// The file's bytes for the records, with the default channel fixed up as above.
QByteArray composeConfigurationText(const DriverSettings &settings, const ObjectList &objects,
                                    const TypeCatalogue &catalogue, ProfileEncoding encoding);

// True when a profile is one the configuration rules can read and repair (as
// ConfigurationRead::isConfiguration).
bool isConfigurationText(const ProfileTree &tree);
