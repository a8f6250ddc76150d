// Reading the driver's configuration file into the framework's records, writing
// it back, and the read lock held on it while it is editable.
#include "ChannelTool.h"

#include "ChannelConstants.h"
#include "ConfigFileRepair.h"
#include "MessageBoxes.h"
#include "ObjectEditor.h"
#include "ProfileFile.h"
#include "ProfileText.h"
#include "SharedTexts.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The file's bytes as they are on disk now, read by name: another program may
// have replaced the file that the kept handle still has open.
std::optional<QByteArray> currentBytes(const QString &path)
{
    const FileOpenResult opened = TAVfileOpenReadOnly(path);
    return opened.ok() ? opened.handle.readAll() : std::nullopt;
}

}   // namespace

void ChannelTool::releaseFile()
{
    if (m_keptHandle.isOpen())
        m_keptHandle.close();
}

void ChannelTool::showServerState(const QString &value)
{
    QCheckBox *box = m_controls.paraServer;
    if (!box)
        return;
    Qt::CheckState state = Qt::Unchecked;
    if (value.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0)
        state = Qt::Checked;
    else if (value == MixedValue)
        state = Qt::PartiallyChecked;
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
}

bool ChannelTool::ReadConfiguration(const QString & /*document*/, bool &readOnly)
{
    m_editor.selection().ClearObjectList();
    releaseFile();
    m_loadedDigest.reset();
    m_unreadChannels = 0;

    FileOpenResult opened = TAVfileOpenReadLock(m_configPath, readOnly);
    readOnly = opened.readOnly;
    if (!opened.ok()) {
        MsgNotice(fileNotOpenedText(m_configPath, opened.error));
        return false;
    }
    // What taking the lock found beside the file: a save completed, a planted
    // journal set aside, or why the file is opened read-only.
    noticeFileFindings(opened.findings);
    m_keptHandle = std::move(opened.handle);

    bool result = false;
    if (const std::optional<QByteArray> bytes = m_keptHandle.readAll()) {
        ProfileTree tree = readProfileBytes(*bytes);
        m_loadedDigest = digestOf(*bytes);
        m_loadedEncoding = tree.encoding();
        // A file of another kind is shown as it reads, and never written.
        if (!isConfigurationText(tree)) {
            readOnly = true;
            MsgNotice(QStringLiteral("The file ") + m_configPath
                      + QStringLiteral(" holds neither a [VEZuzi] nor a [Device] section: it is no "
                                       "configuration file that can be repaired or saved. It is opened "
                                       "read-only and left as it is."));
        } else if (hasRepeatedByteOrderMark(*bytes)) {
            // What the marks hide would be dropped by a save: nothing is changed.
            readOnly = true;
            MsgNotice(
                QStringLiteral("The file ") + m_configPath
                + QStringLiteral(" begins with more than one byte-order mark, so its text is not read as "
                                 "it was meant: its first section would be missed. It is opened "
                                 "read-only and left as it is; remove the extra marks to edit it."));
        }

        DriverSettings &settings = m_editor.settings;
        settings.value[1].clear();
        if (const ProfileSection *section = tree.findSection(Channels::DriverSection)) {
            for (int k = 1; k <= DriverSettings::Count; ++k)
                settings.value.at(size_t(k)) = section->value(settings.key.at(size_t(k))).value_or(QString());
        }
        showServerState(settings.value[4]);
        m_loadedLogMode = settings.value[2];

        const auto &title = m_editor.descriptor.columnTitle;
        ObjectList &objects = m_editor.objects;
        int sections = 0;
        tree.resetSearch();
        m_editor.selection().setListDrawing(false);
        while (const ProfileSection *section = tree.nextSectionByName(Channels::ChannelSection)) {
            if (++sections > ObjectList::Capacity)
                continue;
            const int n = ++objects.count;
            ObjectRecord &object = objects[n];
            object = ObjectRecord();
            for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f)
                object[f] = section->value(title.at(size_t(f))).value_or(QString());
            const TypeDef &type =
                m_editor.catalogue[LookupTypeIndex(m_editor.catalogue, object[ObjectRecord::Type])];
            for (int s = 1; s <= type.attributeCount; ++s)
                object[s + 3] = section->value(type.attr.at(size_t(s)).key).value_or(QString());
            m_editor.selection().addListRow(ObjectListText(n));
        }
        m_editor.selection().setListDrawing(true);
        result = true;

        // The object list has room for a fixed number of channels. The rest stay
        // in the file: the document opens read-only so that no save can drop them.
        if (sections > ObjectList::Capacity) {
            m_unreadChannels = sections - ObjectList::Capacity;
            readOnly = true;
            MsgNotice(QStringLiteral("The file ") + m_configPath + QStringLiteral(" holds ")
                      + QString::number(sections) + QStringLiteral(" channels; only the first ")
                      + QString::number(ObjectList::Capacity) + QStringLiteral(" can be edited and ")
                      + QString::number(m_unreadChannels)
                      + QStringLiteral(" were not read. The file is opened read-only so that "
                                       "saving cannot remove them."));
        }
    }
    if (readOnly)
        releaseFile();
    return result;
}

bool ChannelTool::WriteConfiguration()
{
    const QString failed = fileNotSavedText(m_configPath, QString());
    if (m_unreadChannels > 0) {
        MsgNotice(failed + QString::number(m_unreadChannels)
                  + QStringLiteral(" channels of it were not read and would be lost."));
        return false;
    }
    if (fileChangedSinceRead()
        && !MsgYesNo(QStringLiteral("The file ") + m_configPath
                     + QStringLiteral(" has been changed by another program since it was read. "
                                      "Do you wish to overwrite it ?")))
        return false;

    DriverSettings &settings = m_editor.settings;
    ObjectList &objects = m_editor.objects;
    bool defaultFound = false;
    for (int n = 1; n <= objects.count && !defaultFound; ++n)
        defaultFound = objects[n][ObjectRecord::Name].compare(settings.value[1], Qt::CaseInsensitive) == 0;
    if (!defaultFound) {
        settings.value[1] = objects.count > 0 ? objects[1][ObjectRecord::Name] : QString();
        if (objects.count > 0)
            m_editor.selection().setListRow(1, ObjectListText(1));
    }

    ProfileTree tree(m_configPath);
    tree.setEncoding(m_loadedEncoding);
    ProfileSection &driver = tree.appendSection(Channels::DriverSection);
    for (int k = 1; k <= DriverSettings::Count; ++k) {
        const QString &value = settings.value.at(size_t(k));
        if (!value.isEmpty())
            driver.appendParam(settings.key.at(size_t(k)), value);
    }

    const auto &title = m_editor.descriptor.columnTitle;
    for (int n = 1; n <= objects.count; ++n) {
        const ObjectRecord &object = objects[n];
        ProfileSection &section = tree.appendSection(Channels::ChannelSection);
        for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f)
            if (!object[f].isEmpty())
                section.appendParam(title.at(size_t(f)), object[f]);
        const TypeDef &type =
            m_editor.catalogue[LookupTypeIndex(m_editor.catalogue, object[ObjectRecord::Type])];
        for (int s = 1; s <= type.attributeCount; ++s)
            if (!object[s + 3].isEmpty())
                section.appendParam(type.attr.at(size_t(s)).key, object[s + 3]);
    }

    // The lock is kept across the write: a program waiting for it wakes to the
    // file as saved, never to one that is no longer the configuration file.
    QString reason;
    bool created = false;
    if (!holdFileForWrite(reason, created)) {
        MsgNotice(failed + reason);
        return false;
    }
    const WriteResult written = TAVintpWriteToFile(tree, m_keptHandle);
    noticeFileFindings(written.findings);
    if (!written) {
        if (created) {
            QFile::remove(m_configPath);
            releaseFile();
        }
        MsgNotice(failed + written.reason);
        return false;
    }
    // The driver works with the log mode in the file: only a written file changes it.
    m_loadedLogMode = settings.value[2];
    if (const auto bytes = m_keptHandle.readAll())
        m_loadedDigest = digestOf(*bytes);
    return true;
}

// The file a save writes through: the kept handle, locked. Without one, or when
// another program has removed the file or put another in its place, the file at
// the path is opened (created when missing) and locked now.
bool ChannelTool::holdFileForWrite(QString &reason, bool &created)
{
    if (m_keptHandle.isLocked() && m_keptHandle.isAtItsPath())
        return true;
    releaseFile();
    FileOpenResult opened = openForUpdate(m_configPath, 0);
    created = opened.created;
    noticeFileFindings(opened.findingsToTell());
    if (!opened.ok() || opened.readOnly) {
        reason = !opened.ok() ? opened.error : opened.readOnlyReason();
        return false;
    }
    m_keptHandle = std::move(opened.handle);
    return true;
}

// True when the file on disk is no longer what was last read or written.
bool ChannelTool::fileChangedSinceRead()
{
    if (!m_loadedDigest)
        return false;
    const std::optional<QByteArray> bytes = currentBytes(m_configPath);
    return !bytes || digestOf(*bytes) != *m_loadedDigest;
}
