// The tool's and the family's settings and the reading of option values.
#include "core/ProductSettings.h"

#include "core/NumberReading.h"
#include "core/SettingsFiles.h"

namespace {

const QString SharedFile = QStringLiteral("Velmora.Ini");
const QString SharedSection = QStringLiteral("Velmora");

// Where the tool keeps its own settings; set once at start-up.
struct ToolSettingsLocation {
    QString fileName;
    QString section;
};

// The static is built on the first call, so a location can be set even while other files' globals
// are still being initialised. The reference lets the setter's assignment reach later reads.
ToolSettingsLocation &toolLocation()
{
    static ToolSettingsLocation location;
    return location;
}

}   // namespace

void setToolSettingsLocation(const QString &settingsFileName, const QString &toolTitle)
{
    toolLocation() = ToolSettingsLocation{settingsFileName, toolTitle};
}

QString ToolSettings::value(const QString &key, const QString &defaultValue) const
{
    // A missing section and a missing key both end as nullopt, so one value_or serves both. A key
    // that is present with an empty value gives that empty text, not the default.
    return (m_section ? m_section->value(key) : std::nullopt).value_or(defaultValue);
}

ToolSettings readAllToolSettings()
{
    const ToolSettingsLocation &at = toolLocation();
    if (at.fileName.isEmpty())
        return {};
    return ToolSettings(readProfileSection(at.fileName, at.section));
}

QString ReadToolSetting(const QString &key, const QString &defaultValue)
{
    // Each call reads the section anew; to get several values from the same moment, keep one
    // readAllToolSettings() result.
    return readAllToolSettings().value(key, defaultValue);
}

WriteResult WriteToolSetting(const QString &key, const QString &value)
{
    return writeToolSettings({ProfileParam{key, value}});
}

WriteResult writeToolSettings(const std::vector<ProfileParam> &values)
{
    const ToolSettingsLocation &at = toolLocation();
    // With no location set the values are dropped and success is returned, so a caller sees no
    // error.
    if (at.fileName.isEmpty())
        return WriteResult::success();
    return setProfileStrings(at.fileName, at.section, values);
}

QString ReadSharedSetting(const QString &key, const QString &defaultValue)
{
    return TAVintpGetProfileString(SharedFile, SharedSection, key, defaultValue);
}

WriteResult WriteSharedSetting(const QString &key, const QString &value)
{
    return TAVintpSetProfileString(SharedFile, SharedSection, key, value);
}

QString ReadSetting(const QString &section, const QString &key, const QString &defaultValue,
                    const QString &fileName)
{
    return TAVintpGetProfileString(fileName, section, key, defaultValue);
}

bool optionIsOn(const QString &text)
{
    // Any non-zero number counts, so "2" is on just as " 1" is.
    return optionNumber(text) != 0;
}

QString optionText(bool on)
{
    // ProfileLineReader trims values, so " 1" comes back from a file as "1".
    return on ? QStringLiteral(" 1") : QStringLiteral(" 0");
}
