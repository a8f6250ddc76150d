// Finding, reading and writing the configuration file for the script tool.
#include "cli/ConfigSession.h"

#include "cli/Console.h"
#include "config/ChannelCatalogue.h"
#include "config/ConfigurationText.h"
#include "core/FileHandle.h"
#include "core/LogicalPaths.h"
#include "core/RewriteJournal.h"
#include "core/SharedTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Carries one configuration file from the command line through reading, changing and writing. The
// constructor settles the path, where --file wins over --win, and --win is put into the
// environment before PhysicalPath is asked. A read fills the settings, channels and bytes that the
// other methods share, so it has to come first. The reads for looking let the file go at once,
// while a successful readToChange keeps it until save has written the composed text. In between,
// channels are found, made default or removed in memory only, by indexes that count from 1.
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

// m_file is built from m_path, so the class must declare m_path ahead of it. Without --wait, the
// longest wait of the journal applies.
ConfigSession::ConfigSession(const ToolArguments &args)
    : m_path(resolvePath(args)),
      m_rewriteWaitMs(args.has(QStringLiteral("wait")) ? args.waitMs : RewriteJournal::LongestWaitMs),
      m_catalogue(channelTypeCatalogue()),
      m_file(m_path)
{
    fillDriverSettingKeys(m_settings);
}

bool ConfigSession::isUsablePath() const
{
    const auto inSystemFolder = [](const QString &path) {
        for (const QString &folder : {QStringLiteral("/dev"), QStringLiteral("/proc")}) {
            // The slash is added so that only the folder and what lies in it match: "/dev/null"
            // does, "/devices" does not.
            if (path == folder || path.startsWith(folder + QLatin1Char('/')))
                return true;
        }
        return false;
    };
    // The name given, its folder with the links on the way resolved, and each
    // link the name leads through.
    QString path = QDir::cleanPath(QFileInfo(m_path).absoluteFilePath());
    // The bound ends the walk when links lead in a circle. For a link /tmp/a to /dev/stdin, the
    // first round passes /tmp/a and follows it, and the second refuses /dev/stdin.
    for (int link = 0; link < 40; ++link) {
        const QFileInfo info(path);
        if (inSystemFolder(path) || inSystemFolder(QFileInfo(info.absolutePath()).canonicalFilePath())) {
            Console::err(fileNotOpenedText(m_path, QStringLiteral("not a regular file (the names in /dev and "
                                                                  "/proc stand for devices and for files "
                                                                  "that programs hold open)")));
            return false;
        }
        if (!info.isSymLink())
            break;
        path = QDir::cleanPath(info.symLinkTarget());
    }
    return true;
}

ConfigurationFile::ReadResult ConfigSession::readUnlocked(bool tellFindings)
{
    if (!isUsablePath())
        return {};
    // A journal beside the file tells of a save under way or broken off: the
    // read waits for the one and finishes the other under the lock, so that the
    // file is read whole.
    RewriteWait wait;
    wait.ms = m_rewriteWaitMs;
    wait.waiting = [this] {
        Console::err(QStringLiteral("The file ") + m_path
                     + QStringLiteral(" is being saved by another program (its journal ")
                     + RewriteJournal::pathFor(m_path) + QStringLiteral(" stands beside it): waiting up to ")
                     + QString::number(m_rewriteWaitMs / 1000.0)
                     + QStringLiteral(" seconds for it to finish."));
    };
    ConfigurationFile::ReadResult read = m_file.read(true, m_catalogue, m_settings, m_objects, 0, wait);
    m_file.release();
    m_bytes = read.bytes;
    tell(read.fileFindings);
    for (const ConfigFileFinding &finding : read.findings) {
        // Only a successful read can be kept quiet; the findings of a failed one are told in any
        // case, as they give its reason.
        if (tellFindings || !read.ok)
            Console::errLines(finding.message);
    }
    return read;
}

ExitStatus ConfigSession::readStatus(const ConfigurationFile::ReadResult &read)
{
    if (read.ok)
        return ExitStatus::Done;
    // A save still under way counts as locked, so a script can tell a file worth trying again from
    // one that cannot be read.
    const bool underWay =
        std::any_of(read.findings.begin(), read.findings.end(), [](const ConfigFileFinding &f) {
            return f.code == ConfigFileFindingCode::RewriteUnderWay;
        });
    return underWay ? ExitStatus::Locked : ExitStatus::FileError;
}

ExitStatus ConfigSession::readToLook()
{
    return readStatus(readUnlocked());
}

ExitStatus ConfigSession::readBytes()
{
    return readStatus(readUnlocked(false));
}

ExitStatus ConfigSession::readToPreview()
{
    // Every finding of a read keeps the file from being written.
    const ConfigurationFile::ReadResult read = readUnlocked();
    if (!read.ok)
        return readStatus(read);
    // A file that was read but has findings ends as an error here, so a preview does not promise a
    // change that could not be written.
    return read.findings.isEmpty() ? ExitStatus::Done : ExitStatus::FileError;
}

ExitStatus ConfigSession::readToChange(int waitMs)
{
    if (!isUsablePath())
        return ExitStatus::FileError;
    // What another program is saving is its to finish: the lock it holds is
    // waited for, not the end of its save.
    RewriteWait noWait;
    noWait.ms = 0;
    const ConfigurationFile::ReadResult read =
        m_file.read(false, m_catalogue, m_settings, m_objects, waitMs, noWait);
    m_bytes = read.bytes;
    // Asked before read.ok, so that a held lock gives the status Locked and not a general file
    // error.
    if (read.lockedElsewhere) {
        Console::err(lockedText(waitMs > 0));
        return ExitStatus::Locked;
    }
    if (!read.ok) {
        for (const ConfigFileFinding &finding : read.findings)
            Console::errLines(finding.message);
        return ExitStatus::FileError;
    }
    tell(read.fileFindings);
    // A file that can be read but not written is turned away here, before any change is worked
    // out.
    if (!read.readOnly)
        return ExitStatus::Done;
    for (const ConfigFileFinding &finding : read.findings)
        Console::errLines(finding.message);
    // With no finding to explain the refusal, the first file finding that keeps the file read-only
    // gives the reason, or a general text when there is none.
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

// The encoding and the unmodeled content come from m_file, so the text is complete only after a
// read.
QByteArray ConfigSession::composed() const
{
    return composeConfigurationText(m_settings, m_objects, m_catalogue, m_file.encoding(),
                                    m_file.unmodeled());
}

ExitStatus ConfigSession::save()
{
    FileFindings found;
    const std::optional<ConfigFileFinding> failure = m_file.write(composed(), &found);
    tell(found);
    // Let go before the failure is looked at, so both outcomes release the file.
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

// For commands that need an existing channel: it says so when there is none. Where a missing name
// is the good case, as in nameIsFree, findChannel is used instead.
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
    // The fix-up works on a copy, so asking for the default channel does not alter what save would
    // write.
    DriverSettings saved = m_settings;
    (void)fixUpDefaultChannel(saved, m_objects);
    return findChannel(settingValue(saved, DriverSetting::DefaultChannel));
}

void ConfigSession::makeDefault(int index)
{
    // The setting holds the name and not the index, so a channel renamed later has to be made
    // default again.
    settingValue(m_settings, DriverSetting::DefaultChannel) = m_objects[index][ObjectRecord::Name];
}

void ConfigSession::removeChannel(int index)
{
    // Must come before the removal, as the index no longer stands for this channel afterwards.
    if (isDefaultChannel(index))
        settingValue(m_settings, DriverSetting::DefaultChannel).clear();
    m_objects.remove(index);
}
