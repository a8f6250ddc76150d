// The start-up repair of the driver's configuration file.
#include "config/ConfigFileRepair.h"

#include "config/ChannelCatalogue.h"
#include "config/ConfigurationText.h"
#include "core/FileHandle.h"
#include "core/FileOperations.h"
#include "core/LogicalPaths.h"
#include "core/NumberReading.h"
#include "core/ProfileFile.h"
#include "core/ProfileText.h"
#include "core/SettingsFiles.h"
#include "core/SharedTexts.h"

#include <QFileInfo>

namespace {

using namespace Channels;

// How many backups the repair keeps beside the file at most.
constexpr int MaxBackups = 99;

// A channel without a type arrives here as an empty text and is compared like any other.
bool isKnownType(const QString &type)
{
    for (const QString &known : {SerialPortType, DirectPortType, NetworkType}) {
        if (type.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A channel section's own fields, as the file holds them.
ObjectRecord channelOf(const ProfileSection &section)
{
    // Only these three fields are carried into the report; the section's other parameters survive
    // a removal in the backup alone.
    ObjectRecord channel;
    channel[ObjectRecord::Name] = section.value(NameKey).value_or(QString());
    channel[ObjectRecord::Type] = section.value(TypeKey).value_or(QString());
    channel[ObjectRecord::Description] = section.value(DescriptionKey).value_or(QString());
    return channel;
}

// Removes the channels of unknown type, adds the network channel when there is
// none and records the revision.
void repair(ProfileTree &tree, RepairResult &result)
{
    // Any channel of the network type counts, whatever its name, and prevents a second one from
    // being added.
    bool networkFound = false;
    int position = 0;
    while (ProfileSection *section = tree.nextSection(position)) {
        const QString &name = section->name();
        if (name.compare(DriverSection, Qt::CaseInsensitive) == 0) {
            section->setValue(driverSettingKey(DriverSetting::AutoCheck), QString::number(AutoCheckRevision));
        } else if (name.compare(ChannelSection, Qt::CaseInsensitive) == 0) {
            const QString type = section->value(TypeKey).value_or(QString());
            if (type.compare(NetworkType, Qt::CaseInsensitive) == 0)
                networkFound = true;
            if (!isKnownType(type)) {
                // The fields are copied before the removal, since the section they are read from
                // is gone after it.
                result.removedChannels << channelOf(*section);
                // The position already stands behind the section just returned. Stepping back
                // names that section and also makes the loop visit the one that moves into its
                // place: with an unknown channel at index 1 the position is 2, index 1 is removed,
                // and the former index 2 is visited next as index 1.
                tree.removeAt(--position);
            }
        }
    }
    if (!networkFound) {
        ProfileSection &network = tree.appendSection(ChannelSection);
        network.appendParam(NameKey, QStringLiteral("Network"));
        network.appendParam(TypeKey, NetworkType);
        network.appendParam(DescriptionKey,
                            QStringLiteral("Standard communication channel for TCP/IP Networks."));
        // The report is read back from the new section, so it shows what the file will hold.
        result.addedChannel = channelOf(network);
    }
}

// Keeps the file's old bytes as its backup; a backup already holding the same
// bytes is enough. The backup's path, or the notice of the failure; `made`
// tells whether the backup was written now.
bool keepBackup(const FileHandle &file, const QByteArray &bytes, RepairResult &result, bool &made)
{
    made = false;
    const QString base = file.path() + QStringLiteral(".bak");
    for (int n = 1; n <= MaxBackups; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink()) {
            const FileWriteError error = writeNewFile(name, bytes, &file);
            if (error.failed()) {
                result.message = fileNotSavedText(name, error.reason());
                return false;
            }
            result.backupPath = name;
            made = true;
            return true;
        }
        const FileOpenResult older = TAVfileOpenReadOnly(name);
        if (!older.ok()) {
            result.message = fileNotSavedText(name, older.error);
            return false;
        }
        if (older.handle.readAll() == bytes) {
            result.backupPath = name;
            return true;
        }
    }
    result.message =
        fileNotSavedText(base + QString::number(MaxBackups + 1),
                         QString::number(MaxBackups) + QStringLiteral(" backups are kept already."));
    return false;
}

// Called without a result, it gives one with no findings, message or changes, as for AlreadyDone.
RepairResult outcome(RepairOutcome value, RepairResult result = {})
{
    result.outcome = value;
    return result;
}

}   // namespace

bool RepairResult::ok() const
{
    // NotOpened and NotConfiguration are not ok although they set no message; only a failed backup
    // or write fills that in.
    return outcome == RepairOutcome::AlreadyDone || outcome == RepairOutcome::Unchanged
           || outcome == RepairOutcome::Repaired;
}

QStringList repairChangeTexts(const RepairResult &result)
{
    QStringList texts;
    // The lists of removed and added channels are filled before the backup and the write, so after
    // a failure of either they describe changes that never reached the file.
    if (result.outcome != RepairOutcome::Repaired)
        return texts;
    for (const ObjectRecord &removed : result.removedChannels) {
        const QString &type = removed[ObjectRecord::Type];
        texts << QStringLiteral("Removed the channel ") + removed[ObjectRecord::Name]
                     + (type.isEmpty() ? QStringLiteral(", which has no type.")
                                       : QStringLiteral(" of unknown type '") + type + QStringLiteral("'."));
    }
    if (result.addedChannel)
        texts << QStringLiteral("Added the network channel ") + (*result.addedChannel)[ObjectRecord::Name]
                     + QLatin1Char('.');
    texts << QStringLiteral("The file as it was is kept as ") + result.backupPath + QLatin1Char('.');
    return texts;
}

RepairResult StartupCheck()
{
    // The default wait of 0 applies: start-up does not wait for a lock that another program holds.
    return repairConfigFile(PhysicalPath(ConfigFile));
}

QString repeatedMarksText(const QString &path, const QStringList &marks)
{
    QStringList first = marks;
    const QString last = first.isEmpty() ? QString() : first.takeLast();
    return QStringLiteral("The file ") + path + QStringLiteral(" begins with ")
           + QString::number(marks.size()) + QStringLiteral(" byte-order marks, ")
           + first.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last
           + QStringLiteral(": the marks after the first hide its first section, so the start-up repair "
                            "leaves the file as it is. Remove the extra marks to repair it.");
}

std::optional<QByteArray> repairedText(const QByteArray &bytes, RepairResult &result)
{
    ProfileTree tree = readProfileBytes(bytes);
    const ProfileSection *driver = tree.findSection(DriverSection);
    const QString recorded =
        driver ? driver->value(driverSettingKey(DriverSetting::AutoCheck)).value_or(QString()) : QString();
    // The revision is tested here too, because repairConfigFile() first reads it before it has the
    // lock: if another program completes the repair in between, the bytes read under the lock show
    // it and nothing is done twice. A recorded 4 ends here, a 3 goes on.
    if (readLeadingNumber(recorded) >= AutoCheckRevision || !isConfigurationText(tree)
        || hasRepeatedByteOrderMark(bytes))
        return std::nullopt;
    repair(tree, result);
    QByteArray repaired = writeProfileBytes(tree);
    // The comparison is of the whole written text, so the decision does not depend on which step
    // of repair() made a change.
    if (repaired == bytes)
        return std::nullopt;
    return repaired;
}

RepairResult repairConfigFile(const QString &physicalPath, int waitMs)
{
    const QString recorded =
        TAVintpGetProfileString(physicalPath, DriverSection, driverSettingKey(DriverSetting::AutoCheck),
                                QStringLiteral("0"));
    if (readLeadingNumber(recorded) >= AutoCheckRevision)
        return outcome(RepairOutcome::AlreadyDone);

    // Missing, unreadable, held by another program or write-protected: nothing is
    // repaired this time; the document is opened as the file is.
    FileOpenResult opened = TAVfileOpenReadLock(physicalPath, false, waitMs);
    // What keeps the file read-only is found, and told, again when the document
    // is opened; the rest is told now.
    RepairResult result;
    result.fileFindings = opened.findingsToTell();
    result.lockedElsewhere = opened.lockHeldElsewhere();
    if (!opened.ok() || opened.readOnly)
        return outcome(RepairOutcome::NotOpened, result);
    const std::optional<QByteArray> bytes = opened.handle.readAll();
    if (!bytes)
        return outcome(RepairOutcome::NotOpened, result);
    if (!isConfigurationText(readProfileBytes(*bytes)))
        return outcome(RepairOutcome::NotConfiguration, result);
    if (hasRepeatedByteOrderMark(*bytes)) {
        result.byteOrderMarks = leadingByteOrderMarks(*bytes);
        return outcome(RepairOutcome::RepeatedByteOrderMark, result);
    }

    // A file that the repair leaves as it is needs neither a backup nor a write.
    const std::optional<QByteArray> repaired = repairedText(*bytes, result);
    if (!repaired)
        return outcome(RepairOutcome::Unchanged, result);
    bool backupMade = false;
    if (!keepBackup(opened.handle, *bytes, result, backupMade))
        return outcome(RepairOutcome::BackupFailed, result);
    const WriteResult written = TAVintpWriteToFile(readProfileBytes(*repaired), opened.handle);
    result.fileFindings.insert(result.fileFindings.end(), written.findings.begin(), written.findings.end());
    if (!written) {
        // The file is as it was: a backup made for this repair would only stand
        // for a change that did not happen.
        if (backupMade)
            (void)deleteFile(result.backupPath);
        result.backupPath.clear();
        result.message = fileNotSavedText(opened.handle.path(), written.reason);
        return outcome(RepairOutcome::WriteFailed, result);
    }
    return outcome(RepairOutcome::Repaired, result);
}
