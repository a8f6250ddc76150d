#pragma once
// The tool's own settings (its section of the product settings file) and the
// family's shared settings (Velmora.Ini), both in the Win: folder. A missing
// file, section or key reads as the default; a write creates what is missing.
// The tool's own settings file and section are set once at start-up; until then
// the tool's settings read as their defaults and are not written. A write tells
// whether it failed, and why (SettingsFiles.h).

#include "core/ProfileFile.h"

#include <QString>
#include <optional>
#include <vector>

void setToolSettingsLocation(const QString &settingsFileName, const QString &toolTitle);

// The tool's settings as one read of the file found them, for readers that each
// want some of them at the same moment (the start-up: the window's size, the
// options, the help date).
class ToolSettings {
public:
    ToolSettings() = default;
    explicit ToolSettings(std::optional<ProfileSection> section) : m_section(std::move(section)) { }
    // The key's value; the default when the file, the section or the key is missing.
    QString value(const QString &key, const QString &defaultValue) const;

private:
    std::optional<ProfileSection> m_section;
};
// All of the tool's settings in one read of the file; none before the tool's
// settings location is set.
ToolSettings readAllToolSettings();

QString ReadToolSetting(const QString &key, const QString &defaultValue);
[[nodiscard]] WriteResult WriteToolSetting(const QString &key, const QString &value);
// Several of the tool's settings in one write of the file.
[[nodiscard]] WriteResult writeToolSettings(const std::vector<ProfileParam> &values);
QString ReadSharedSetting(const QString &key, const QString &defaultValue);
[[nodiscard]] WriteResult WriteSharedSetting(const QString &key, const QString &value);
QString ReadSetting(const QString &section, const QString &key, const QString &defaultValue,
                    const QString &fileName);

// An option value as the settings hold it (read as optionNumber, NumberReading.h):
// any non-zero value is on.
bool optionIsOn(const QString &text);
// The form in which the options dialog writes a check box state: " 1" or " 0".
QString optionText(bool on);
