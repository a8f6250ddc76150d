// Finding, reading and writing the configuration file for the script tool.
#include "cli/ConfigSession.h"

#include "cli/Console.h"
#include "config/ChannelCatalogue.h"
#include "config/ConfigurationText.h"
#include "core/FileHandle.h"
#include "core/LogicalPaths.h"
#include "core/SharedTexts.h"

#include <QFileInfo>

namespace {

QString resolvePath(const ToolArguments &args)
{
    if (!args.file.isEmpty())
        return args.file;
    if (!args.win.isEmpty())
        qputenv("VELMORA_WIN", QFile::encodeName(args.win));
    return PhysicalPath(Channels::ConfigFile);
}

void tell(const FileFindings &findings)
{
    for (const FileFinding &found : findings)
        Console::errLines(fileFindingText(found));
}

}   // namespace

ConfigSession::ConfigSession(const ToolArguments &args)
    : m_path(resolvePath(args)), m_catalogue(channelTypeCatalogue()), m_file(m_path)
{
    fillDriverSettingKeys(m_settings);
}

ConfigurationFile::ReadResult ConfigSession::readUnlocked()
{
    // A journal beside the file tells of a save broken off: whoever takes the
    // lock finishes it, and the file is read as finished when the lock is free.
    const bool finishSave = QFileInfo::exists(m_path + QStringLiteral(".journal"));
    ConfigurationFile::ReadResult read = m_file.read(!finishSave, m_catalogue, m_settings, m_objects);
    m_file.release();
    tell(read.fileFindings);
    for (const ConfigFileFinding &finding : read.findings)
        Console::errLines(finding.message);
    return read;
}

ExitStatus ConfigSession::readToLook()
{
    return readUnlocked().ok ? ExitStatus::Done : ExitStatus::FileError;
}

ExitStatus ConfigSession::readToPreview()
{
    // Every finding of a read keeps the file from being written.
    const ConfigurationFile::ReadResult read = readUnlocked();
    return read.ok && read.findings.isEmpty() ? ExitStatus::Done : ExitStatus::FileError;
}

ExitStatus ConfigSession::readToChange(int waitMs)
{
    const ConfigurationFile::ReadResult read = m_file.read(false, m_catalogue, m_settings, m_objects, waitMs);
    if (!read.ok) {
        for (const ConfigFileFinding &finding : read.findings)
            Console::errLines(finding.message);
        return ExitStatus::FileError;
    }
    if (read.lockedElsewhere) {
        Console::err(lockedText(waitMs > 0));
        return ExitStatus::Locked;
    }
    tell(read.fileFindings);
    if (!read.readOnly)
        return ExitStatus::Done;
    for (const ConfigFileFinding &finding : read.findings)
        Console::errLines(finding.message);
    if (read.findings.isEmpty()) {
        QString reason;
        for (const FileFinding &found : read.fileFindings)
            if (found.keepsReadOnly() && reason.isEmpty())
                reason = fileFindingReason(found);
        if (reason.isEmpty())
            reason = QStringLiteral("it cannot be written");
        Console::err(fileNotSavedText(m_path, reason));
    }
    m_file.release();
    return ExitStatus::FileError;
}

QString ConfigSession::lockedText(bool waited) const
{
    return QStringLiteral("The file ") + m_path
           + QStringLiteral(" is locked by another program (the editor, or a script holding its lock)")
           + (waited ? QStringLiteral(" and was not let go within the wait") : QString())
           + QStringLiteral(": nothing was changed.");
}

QByteArray ConfigSession::composed() const
{
    return composeConfigurationText(m_settings, m_objects, m_catalogue, m_file.encoding(),
                                    m_file.unmodeled());
}

std::optional<QByteArray> ConfigSession::bytesOnDisk() const
{
    const FileOpenResult opened = TAVfileOpenReadOnly(m_path);
    return opened.ok() ? opened.handle.readAll() : std::nullopt;
}

ExitStatus ConfigSession::save()
{
    FileFindings found;
    const std::optional<ConfigFileFinding> failure = m_file.write(composed(), &found);
    tell(found);
    m_file.release();
    if (failure) {
        Console::errLines(failure->message);
        return ExitStatus::FileError;
    }
    return ExitStatus::Done;
}

int ConfigSession::findChannel(const QString &name) const
{
    for (int i = 1; i <= m_objects.count; ++i) {
        if (m_objects[i][ObjectRecord::Name].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

int ConfigSession::channelIndex(const QString &name) const
{
    const int index = findChannel(name);
    if (index == 0)
        Console::err(QStringLiteral("The ") + Channels::KindSingular + QStringLiteral(" ") + name
                     + QStringLiteral(" does not exist."));
    return index;
}

bool ConfigSession::isDefaultChannel(int index) const
{
    return m_objects[index][ObjectRecord::Name].compare(settingValue(m_settings,
                                                                     DriverSetting::DefaultChannel),
                                                        Qt::CaseInsensitive)
           == 0;
}

int ConfigSession::defaultChannelIndex() const
{
    DriverSettings saved = m_settings;
    (void)fixUpDefaultChannel(saved, m_objects);
    return findChannel(settingValue(saved, DriverSetting::DefaultChannel));
}

void ConfigSession::makeDefault(int index)
{
    settingValue(m_settings, DriverSetting::DefaultChannel) = m_objects[index][ObjectRecord::Name];
}

void ConfigSession::removeChannel(int index)
{
    if (isDefaultChannel(index))
        settingValue(m_settings, DriverSetting::DefaultChannel).clear();
    m_objects.remove(index);
}
