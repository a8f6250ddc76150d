// Settings by file name: one value per file, section and key, read with a default
// and written by a change of their section under the file's lock.
#include "core/SettingsFiles.h"

#include "core/FileHandle.h"
#include "core/LogicalPaths.h"
#include "core/NumberReading.h"
#include "core/ProfileFile.h"
#include "core/ProfileText.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A bare file name lies in the Win: folder; a name with an alias or a folder of
// its own is resolved as it is.
QString settingsPath(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return PhysicalPath(fileName);
    return PhysicalPath(QStringLiteral("Win:\\") + fileName);
}

std::optional<QString> lookUp(const QString &fileName, const QString &section, const QString &key)
{
    const std::optional<ProfileSection> s = readProfileSection(fileName, section);
    return s ? s->value(key) : std::nullopt;
}

}   // namespace

std::optional<ProfileSection> readProfileSection(const QString &fileName, const QString &section)
{
    const FileOpenResult opened = TAVfileOpenReadOnly(settingsPath(fileName));
    if (!opened.ok())
        return std::nullopt;
    // Only the first section of that name is kept from the file, which may be a
    // large one (a setting of the configuration file itself).
    bool kept = false;
    std::optional<ProfileTree> tree = TAVintpReadProfileFile(opened.handle, [&](const QString &name) {
        if (kept || name.compare(section, Qt::CaseInsensitive) != 0)
            return false;
        kept = true;
        return true;
    });
    if (!tree)
        return std::nullopt;
    const ProfileSection *s = tree->findSection(section);
    return s ? std::optional<ProfileSection>(*s) : std::nullopt;
}

QString TAVintpGetProfileString(const QString &fileName, const QString &section, const QString &key,
                                const QString &defaultValue)
{
    return lookUp(fileName, section, key).value_or(defaultValue);
}

int TAVintpGetProfileInt(const QString &fileName, const QString &section, const QString &key,
                         int defaultValue)
{
    const std::optional<QString> text = lookUp(fileName, section, key);
    if (!text)
        return defaultValue;
    return readLeadingInteger(*text).value_or(defaultValue);
}

WriteResult TAVintpSetProfileString(const QString &fileName, const QString &section, const QString &key,
                                    const QString &value)
{
    return setProfileStrings(fileName, section, {ProfileParam{key, value}});
}

WriteResult setProfileStrings(const QString &fileName, const QString &section,
                              const std::vector<ProfileParam> &values)
{
    const QString path = settingsPath(fileName);
    if (!QFileInfo::exists(path) && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return WriteResult::failure(path, QStringLiteral("the folder cannot be made"));
    return updateProfileSection(path, section, [&](ProfileSection &s) {
        for (const ProfileParam &param : values)
            s.setValue(param.name, param.value);
        return true;
    });
}
