#pragma once
// Settings by bare file name, looked up in the Win: folder (a name with an alias
// or an absolute path is taken as it is). The first section of that name counts.
// A missing file, section or key yields the default; a file that cannot be read
// counts as missing. A write creates what is missing (the Win: folder, the file,
// the section, the key), keeps the rest of the file as it was, byte for byte, and
// rewrites the section under the file's lock (updateProfileSection,
// ProfileFile.h); it fails, and changes nothing, when the file cannot be read,
// locked or written.

#include "core/ProfileFile.h"

#include <QString>
#include <optional>
#include <vector>

QString TAVintpGetProfileString(const QString &fileName, const QString &section, const QString &key,
                                const QString &defaultValue);
// The number at the start of the value (blanks skipped, an optional sign, digits);
// the default when the key is missing or its value does not begin with a number.
int TAVintpGetProfileInt(const QString &fileName, const QString &section, const QString &key,
                         int defaultValue);
// The first section of that name (letter case ignored) in one read of the file,
// for several keys at once; nothing when the file cannot be read or has no such
// section.
std::optional<ProfileSection> readProfileSection(const QString &fileName, const QString &section);
[[nodiscard]] WriteResult TAVintpSetProfileString(const QString &fileName, const QString &section,
                                                  const QString &key, const QString &value);
// Several keys of one section in one rewrite of the file (values that the file
// holds already leave it untouched).
[[nodiscard]] WriteResult setProfileStrings(const QString &fileName, const QString &section,
                                            const std::vector<ProfileParam> &values);
