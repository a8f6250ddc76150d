// Settings by file name: one value per file, section and key, read with a default
// and written by rewriting the whole file atomically.
#include "SettingsFiles.h"

#include "LogicalPaths.h"
#include "NumberReading.h"
#include "ProfileFile.h"
#include "ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A bare file name lies in the Win: folder; a name with an alias or a folder of
// its own is resolved as it is.
QString settingsPath(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return TAVlibResolvePath(fileName);
    return TAVlibResolvePath(QStringLiteral("Win:\\") + fileName);
}

std::optional<ProfileTree> readSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    ProfileTree tree = TAVintpReadProfileBytes(bytes);
    tree.setPath(path);
    return tree;
}

std::optional<QString> lookUp(const QString &fileName, const QString &section, const QString &key)
{
    std::optional<ProfileTree> tree = readSettingsFile(settingsPath(fileName));
    if (!tree)
        return std::nullopt;
    const ProfileSection *s = tree->findSection(section);
    return s ? s->value(key) : std::nullopt;
}

}   // namespace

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
    return ReadLeadingInteger(*text).value_or(defaultValue);
}

bool TAVintpSetProfileString(const QString &fileName, const QString &section, const QString &key,
                             const QString &value)
{
    const QString path = settingsPath(fileName);
    ProfileTree tree(path);
    if (QFileInfo::exists(path)) {
        // A file that is there but cannot be read is left alone rather than
        // replaced by one that holds only this setting.
        std::optional<ProfileTree> existing = readSettingsFile(path);
        if (!existing)
            return false;
        tree = std::move(*existing);
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    ProfileSection *s = tree.findSection(section);
    if (!s)
        s = &tree.appendSection(section);
    s->setValue(key, value);
    return bool(TAVintpWriteToFile(tree, path));
}
