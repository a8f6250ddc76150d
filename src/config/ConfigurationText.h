#pragma once
// The driver's configuration file as bytes and as records.
//
// The file holds one section "VEZuzi" with the driver-wide settings, keyed as
// DriverSetting names them, and one section "Device" per channel with "Name",
// "Type", "Description" and the attributes of the channel's type, keyed by the
// type catalogue. Reading puts these values into the records. Composing writes the
// records in that fixed order, a key only when its value is not empty, in the
// encoding the file was read in.
//
// What the file holds besides is kept and written back where it stood: a
// channel's other lines (parameters its type does not name, all of them for a
// type the catalogue does not know, comments, blank lines) go with its record;
// the lines before the first section, the other lines of the "VEZuzi" section and
// the sections of other names (a second "VEZuzi" section among them) are the
// file's (UnmodeledContent). A file that holds nothing besides the records is
// written as the records alone.

#include "core/ProfileSection.h"
#include "core/ProfileTree.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/TypeCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What a configuration file holds that no record holds, kept to be written back.
struct UnmodeledContent {
    // A section of another name, with the channel it followed.
    struct Section {
        // The origin (ObjectRecord::origin) of the channel section before it; 0
        // for none. It is written after the channel of the greatest origin up to
        // this one that is still there, or after the "VEZuzi" section.
        int afterChannel = 0;
        // It stood before the "VEZuzi" section, and before every channel.
        bool beforeDriver = false;
        ProfileSection section;
    };

    // The lines before the first section.
    QStringList leadingLines;
    // The lines of the "VEZuzi" section that no setting holds; `before` is a
    // DriverSetting slot.
    QList<UnmodeledLine> driverLines;
    QList<Section> sections;
};

// What a read found besides the records.
struct ConfigurationRead {
    // The file holds a "VEZuzi" or a "Device" section, or nothing but blank lines;
    // anything else (a binary file, a text of another kind) is no configuration.
    bool isConfiguration = true;
    // The "Device" sections of the file; those beyond the object list's capacity
    // are not read.
    int channelSections = 0;
    ProfileEncoding encoding = ProfileEncoding::Windows1252;
    // What the file holds besides the records.
    UnmodeledContent unmodeled;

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

// The file's bytes for the records and what the file held besides them, with the
// default channel fixed up as above.
QByteArray composeConfigurationText(const DriverSettings &settings, const ObjectList &objects,
                                    const TypeCatalogue &catalogue, ProfileEncoding encoding,
                                    const UnmodeledContent &unmodeled);

// True when a profile is one the configuration rules can read and repair (as
// ConfigurationRead::isConfiguration).
bool isConfigurationText(const ProfileTree &tree);
