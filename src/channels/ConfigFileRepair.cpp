// The start-up repair of the driver's configuration file.
#include "ConfigFileRepair.h"

#include "ChannelConstants.h"
#include "FileHandle.h"
#include "LogicalPaths.h"
#include "MessageBoxes.h"
#include "NumberReading.h"
#include "ProfileFile.h"
#include "ProfileText.h"
#include "SettingsFiles.h"
#include "SharedTexts.h"

#include <QFileInfo>

namespace {

using namespace Channels;

// How many backups the repair keeps beside the file at most.
constexpr int MaxBackups = 99;

bool isKnownType(const QString &type)
{
    for (const QString &known : {SerialPortType, DirectPortType, NetworkType}) {
        if (type.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Removes the channels of unknown type, adds the network channel when there is
// none and records the revision.
void repair(ProfileTree &tree)
{
    bool networkFound = false;
    int position = 0;
    while (ProfileSection *section = tree.nextSection(position)) {
        const QString &name = section->name();
        if (name.compare(DriverSection, Qt::CaseInsensitive) == 0) {
            section->setValue(RepairRevisionKey, QString::number(AutoCheckRevision));
        } else if (name.compare(ChannelSection, Qt::CaseInsensitive) == 0) {
            const QString type = section->value(TypeKey).value_or(QString());
            if (type.compare(NetworkType, Qt::CaseInsensitive) == 0)
                networkFound = true;
            if (!isKnownType(type))
                tree.removeAt(--position);
        }
    }
    if (!networkFound) {
        ProfileSection &network = tree.appendSection(ChannelSection);
        network.appendParam(NameKey, QStringLiteral("Network"));
        network.appendParam(TypeKey, NetworkType);
        network.appendParam(DescriptionKey,
                            QStringLiteral("Standard communication channel for TCP/IP Networks."));
    }
}

// Keeps the file's old bytes as its backup; a backup already holding the same
// bytes is enough. A failure is reported.
bool keepBackup(const FileHandle &file, const QByteArray &bytes)
{
    const QString base = file.path() + QStringLiteral(".bak");
    for (int n = 1; n <= MaxBackups; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink()) {
            const FileWriteError error = writeNewFile(name, bytes, &file);
            if (error.failed())
                MsgNotice(fileNotSavedText(name, error.reason()));
            return !error.failed();
        }
        const FileOpenResult older = TAVfileOpenReadOnly(name);
        if (!older.ok()) {
            MsgNotice(fileNotSavedText(name, older.error));
            return false;
        }
        if (older.handle.readAll() == bytes)
            return true;
    }
    MsgNotice(fileNotSavedText(base + QString::number(MaxBackups + 1),
                               QString::number(MaxBackups) + QStringLiteral(" backups are kept already.")));
    return false;
}

}   // namespace

bool isConfigurationText(const ProfileTree &tree)
{
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const QString &name = tree.section(s).name();
        if (name.compare(DriverSection, Qt::CaseInsensitive) == 0
            || name.compare(ChannelSection, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (tree.sectionCount() > 0)
        return false;
    for (const QString &line : tree.leadingLines()) {
        if (!line.trimmed().isEmpty())
            return false;
    }
    return true;
}

bool StartupCheck()
{
    const QString recorded =
        TAVintpGetProfileString(ConfigFileName, DriverSection, RepairRevisionKey, QStringLiteral("0"));
    if (readLeadingNumber(recorded) >= AutoCheckRevision)
        return true;

    // Missing, unreadable, held by another program or write-protected: nothing is
    // repaired this time; the document is opened as the file is.
    FileOpenResult opened = TAVfileOpenReadLock(PhysicalPath(ConfigFile));
    // What keeps the file read-only is found, and told, again when the document
    // is opened; the rest is told now.
    noticeFileFindings(opened.findingsToTell());
    if (!opened.ok() || opened.readOnly)
        return false;
    const std::optional<QByteArray> bytes = opened.handle.readAll();
    if (!bytes)
        return false;
    ProfileTree tree = readProfileBytes(*bytes);
    if (!isConfigurationText(tree) || hasRepeatedByteOrderMark(*bytes))
        return false;

    repair(tree);
    // A file that the repair leaves as it is needs neither a backup nor a write.
    if (writeProfileBytes(tree) == *bytes)
        return true;
    if (!keepBackup(opened.handle, *bytes))
        return false;
    const WriteResult written = TAVintpWriteToFile(tree, opened.handle);
    noticeFileFindings(written.findings);
    if (!written)
        MsgNotice(fileNotSavedText(opened.handle.path(), written.reason));
    return written.ok;
}
