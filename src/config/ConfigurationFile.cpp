// The configuration file held locked: read, checked before a save, written.
#include "config/ConfigurationFile.h"

#include "core/ProfileText.h"
#include "core/RewriteJournal.h"
#include "core/SharedTexts.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

namespace {

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The file's bytes as they are on disk now, read by name: another program may
// have replaced the file that the held handle still has open.
std::optional<QByteArray> currentBytes(const QString &path)
{
    const FileOpenResult opened = TAVfileOpenReadOnly(path);
    return opened.ok() ? opened.handle.readAll() : std::nullopt;
}

ConfigFileFinding finding(ConfigFileFindingCode code, const QString &message, bool mayAccept = false)
{
    return ConfigFileFinding{code, message, mayAccept};
}

QString rewriteUnderWayText(const QString &path)
{
    return QStringLiteral("The file ") + path
           + QStringLiteral(" is being saved by another program, which did not finish within the wait (its "
                            "journal ")
           + RewriteJournal::pathFor(path)
           + QStringLiteral(" stands beside it): it was not read, so that a half-written file is not taken "
                            "for the configuration.");
}

}   // namespace

void ConfigurationFile::release()
{
    if (m_handle.isOpen())
        m_handle.close();
}

void ConfigurationFile::remember(const std::optional<QByteArray> &bytes)
{
    if (bytes)
        m_digest = m_lastKnown = digestOf(*bytes);
}

ConfigurationFile::ReadResult ConfigurationFile::read(bool askReadOnly, const TypeCatalogue &catalogue,
                                                      DriverSettings &settings, ObjectList &objects,
                                                      int waitMs, const RewriteWait &rewrite)
{
    release();
    m_digest.reset();
    m_unreadChannels = 0;
    m_unmodeled = UnmodeledContent();

    ReadResult result;
    // The lock is waited for once. A journal beside the file tells of a rewrite:
    // under way while another program holds the lock, or broken off, which the
    // lock's next taker finishes. So a read that finds one takes the lock too
    // (letting go of it after the read when only reading was asked for), and
    // while the lock is held elsewhere looks again every few milliseconds until
    // the rewrite is over or the wait has run out. A journal that appears while
    // the file is read without the lock tells of a rewrite begun meanwhile: the
    // file is read again.
    const QDeadlineTimer deadline(std::max(rewrite.ms, 0));
    bool lockAsked = !askReadOnly;
    bool waiting = false;
    std::optional<QByteArray> bytes;
    for (int lockWait = waitMs;; lockWait = 0) {
        FileOpenResult opened = TAVfileOpenReadLock(m_path, !lockAsked, lockWait);
        result.readOnly = askReadOnly || opened.readOnly;
        result.lockedElsewhere = !askReadOnly && opened.lockHeldElsewhere();
        if (!opened.ok()) {
            result.findings << finding(ConfigFileFindingCode::NotOpened,
                                       fileNotOpenedText(m_path, opened.error));
            return result;
        }
        // Taking the lock dealt with the journal: finished, set aside, or kept
        // with the reason the file stays read-only. A file this user cannot
        // write, whose lock is not tried, is read as it stands.
        const bool settled = lockAsked && !opened.lockHeldElsewhere();
        result.fileFindings = opened.findings;
        m_handle = std::move(opened.handle);
        if (settled || !RewriteJournal::standsBeside(m_path)) {
            bytes = m_handle.readAll();
            if (settled || !bytes || !RewriteJournal::standsBeside(m_path))
                break;
        }
        release();
        if (!lockAsked) {
            lockAsked = true;
            continue;
        }
        if (deadline.hasExpired()) {
            result.findings << finding(ConfigFileFindingCode::RewriteUnderWay, rewriteUnderWayText(m_path));
            return result;
        }
        if (!waiting && rewrite.waiting)
            rewrite.waiting();
        waiting = true;
        QThread::msleep(10);
    }

    if (bytes) {
        ConfigurationRead text = readConfigurationText(*bytes, catalogue, settings, objects);
        m_encoding = text.encoding;
        m_unmodeled = std::move(text.unmodeled);
        // A file of another kind is shown as it reads, and never written.
        if (!text.isConfiguration) {
            result.readOnly = true;
            result.findings << finding(ConfigFileFindingCode::NotConfiguration,
                                       QStringLiteral("The file ") + m_path
                                           + QStringLiteral(
                                               " holds neither a [VEZuzi] nor a [Device] section: "
                                               "it is no configuration file that can be repaired "
                                               "or saved. It is opened read-only and left as it "
                                               "is."));
        } else if (hasRepeatedByteOrderMark(*bytes)) {
            // What the marks hide would be dropped by a save: nothing is changed.
            result.readOnly = true;
            result.findings << finding(ConfigFileFindingCode::RepeatedByteOrderMark,
                                       QStringLiteral("The file ") + m_path
                                           + QStringLiteral(
                                               " begins with more than one byte-order mark, so its "
                                               "text is not read as it was meant: its first section "
                                               "would be missed. It is opened read-only and left as "
                                               "it is; remove the extra marks to edit it."));
        }
        // The object list has room for a fixed number of channels. The rest stay
        // in the file: the document opens read-only so that no save can drop them.
        m_unreadChannels = text.unreadChannels();
        if (m_unreadChannels > 0) {
            result.readOnly = true;
            result.findings << finding(ConfigFileFindingCode::TooManyChannels,
                                       QStringLiteral("The file ") + m_path + QStringLiteral(" holds ")
                                           + QString::number(text.channelSections)
                                           + QStringLiteral(" channels; only the first ")
                                           + QString::number(ObjectList::Capacity)
                                           + QStringLiteral(" can be edited and ")
                                           + QString::number(m_unreadChannels)
                                           + QStringLiteral(" were not read. The file is opened read-only so "
                                                            "that saving cannot remove them."));
        }
        // What a save compares the file with. A file read read-only is never
        // written from this reading (it is read anew before it becomes editable),
        // so its digest, the longest step of reading a large file, is taken only
        // to tell whether the file is the one read or written before.
        const std::optional<QByteArray> before = m_lastKnown;
        if (!result.readOnly) {
            remember(bytes);
        } else if (before) {
            m_lastKnown = digestOf(*bytes);
        }
        if (before)
            result.sameAsBefore = *m_lastKnown == *before;
        result.bytes = *bytes;
        result.ok = true;
    }
    if (result.readOnly)
        release();
    return result;
}

std::optional<ConfigFileFinding> ConfigurationFile::checkBeforeWrite() const
{
    if (m_unreadChannels > 0)
        return finding(ConfigFileFindingCode::ChannelsNotRead,
                       fileNotSavedText(m_path,
                                        QString::number(m_unreadChannels)
                                            + QStringLiteral(" channels of it were not read and would "
                                                             "be lost.")));
    if (!changedSinceRead())
        return std::nullopt;
    return finding(ConfigFileFindingCode::ChangedSinceRead,
                   QStringLiteral("The file ") + m_path
                       + QStringLiteral(" has been changed by another program since it was read. "
                                        "Do you wish to overwrite it ?"),
                   true);
}

bool ConfigurationFile::changedSinceRead() const
{
    if (!m_digest)
        return false;
    const std::optional<QByteArray> bytes = currentBytes(m_path);
    return !bytes || digestOf(*bytes) != *m_digest;
}

void ConfigurationFile::acceptFileAsItIs()
{
    // Only the save's comparison moves on: what the window shows was still read
    // from the file as it was, and the next read is compared with that.
    if (!m_digest)
        return;
    if (const std::optional<QByteArray> bytes = currentBytes(m_path))
        m_digest = digestOf(*bytes);
}

std::optional<ConfigFileFinding> ConfigurationFile::write(const QByteArray &bytes, FileFindings *found)
{
    QString reason;
    bool created = false;
    if (!holdForWrite(reason, created, found))
        return finding(ConfigFileFindingCode::NotSaved, fileNotSavedText(m_path, reason));
    const FileWriteError error = rewriteInPlace(m_handle, bytes, found);
    if (error.failed()) {
        if (created) {
            QFile::remove(m_path);
            release();
        }
        return finding(ConfigFileFindingCode::NotSaved, fileNotSavedText(m_path, error.reason()));
    }
    remember(m_handle.readAll());
    return std::nullopt;
}

bool ConfigurationFile::holdForWrite(QString &reason, bool &created, FileFindings *found)
{
    if (m_handle.isLocked() && m_handle.isAtItsPath())
        return true;
    release();
    FileOpenResult opened = openForUpdate(m_path, 0);
    created = opened.created;
    if (found) {
        const FileFindings told = opened.findingsToTell();
        found->insert(found->end(), told.begin(), told.end());
    }
    if (!opened.ok() || opened.readOnly) {
        reason = !opened.ok() ? opened.error : opened.readOnlyReason();
        return false;
    }
    m_handle = std::move(opened.handle);
    return true;
}
