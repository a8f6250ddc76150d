#pragma once
// The start-up consistency check of the driver's configuration file: once per
// revision of the check, channel sections of unknown type are removed, a standard
// network channel is added when the file has none, and the revision is recorded
// in the file.
//
// The check changes the file only while it holds the file's lock: a file that
// another program holds is not repaired this time. A file it does not understand
// (isConfigurationText), or one whose text is hidden behind a second byte-order
// mark, is left alone. Before the file is changed, the file as it
// was is kept beside it as "VEZuzi.Ini.bak", or, when that holds other content,
// as the first free "VEZuzi.Ini.bak2", "VEZuzi.Ini.bak3", ...: an older backup is
// never replaced.

#include <QString>

class ProfileTree;

// The revision of the check recorded as "AutoCheck" in the "VEZuzi" section.
inline constexpr int AutoCheckRevision = 4;

// True when nothing was to be done or the repaired file was written; false when
// the file could not be read, locked, understood, backed up or written. A backup
// or a write that fails is reported (MsgNotice), and so is what taking the lock
// found beside the file (a broken-off save completed, a planted journal set
// aside); the rest is not.
bool StartupCheck();

// True when a profile is one the channel layer can read and repair: it holds a
// "VEZuzi" or a "Device" section, or nothing but blank lines. Anything else (a
// binary file, a text of another kind) is not a configuration file.
bool isConfigurationText(const ProfileTree &tree);
