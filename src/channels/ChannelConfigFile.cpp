// Reading the driver's configuration file into the framework's records, writing
// it back, and the read lock held on it while it is editable (ConfigurationFile):
// what the file's rules find is told in the window's boxes.
#include "channels/ChannelTool.h"

#include "config/ChannelCatalogue.h"
#include "config/ConfigurationText.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/editing/ObjectSelection.h"

#include <QCheckBox>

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
    m_editor.selection.ClearObjectList();
    const ConfigurationFile::ReadResult read =
        m_file.read(readOnly, m_editor.catalogue, m_editor.settings, m_editor.objects);
    readOnly = read.readOnly;
    if (!read.readOnly)
        m_readOnlyCause = ReadOnlyCause::Editable;
    else
        m_readOnlyCause = read.lockedElsewhere ? ReadOnlyCause::InUse : ReadOnlyCause::NotWritable;
    if (!read.sameAsBefore)
        m_comparedWithBefore = DocumentComparison::Unknown;
    else
        m_comparedWithBefore = *read.sameAsBefore ? DocumentComparison::Same : DocumentComparison::Changed;
    // What taking the lock found beside the file: a save completed, a planted
    // journal set aside, or why the file is opened read-only.
    noticeFileFindings(read.fileFindings);
    if (read.ok) {
        const DriverSettings &settings = m_editor.settings;
        showServerState(settingValue(settings, DriverSetting::Server));
        m_loadedLogMode = settingValue(settings, DriverSetting::LogMode);
        QStringList rows;
        rows.reserve(m_editor.objects.count);
        for (int n = 1; n <= m_editor.objects.count; ++n)
            rows << ObjectListText(n);
        m_editor.selection.addListRows(rows);
    }
    // A file that cannot be opened, one of another kind or hidden behind a second
    // byte-order mark, one with more channels than the list holds: each is said.
    for (const ConfigFileFinding &finding : read.findings)
        MsgNotice(finding.message);
    return read.ok;
}

bool ChannelTool::WriteConfiguration()
{
    // Channels that were not read stop the save; a file changed behind the lock's
    // back (the lock is advisory) is overwritten only when the user says so.
    if (const std::optional<ConfigFileFinding> obstacle = m_file.checkBeforeWrite()) {
        if (!obstacle->mayAccept) {
            MsgNotice(obstacle->message);
            return false;
        }
        if (!MsgYesNo(obstacle->message))
            return false;
    }

    DriverSettings &settings = m_editor.settings;
    const ObjectList &objects = m_editor.objects;
    if (fixUpDefaultChannel(settings, objects) && objects.count > 0)
        m_editor.selection.setListRow(1, ObjectListText(1));

    // The lock is kept across the write: a program waiting for it wakes to the
    // file as saved, never to one that is no longer the configuration file.
    FileFindings found;
    const std::optional<ConfigFileFinding> failure =
        m_file.write(composeConfigurationText(settings, objects, m_editor.catalogue, m_file.encoding(),
                                              m_file.unmodeled()),
                     &found);
    noticeFileFindings(found);
    if (failure) {
        MsgNotice(failure->message);
        return false;
    }
    // The driver works with the log mode in the file: only a written file changes it.
    m_loadedLogMode = settingValue(settings, DriverSetting::LogMode);
    return true;
}
