// Keeping the unsaved changes of the open document in its recovery file, and
// offering them back when the document is next opened for editing.
#include "framework/document/DocumentRecovery.h"

#include "core/LogicalPaths.h"
#include "core/PrivateFolder.h"
#include "core/RunningProcess.h"
#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/document/Document.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "model/ToolDescriptor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>

namespace {

const QString RestoreStep = QStringLiteral("Restore Unsaved Changes");

// The same objects and settings as a file would hold them: an object's place in
// the file it was read from counts for nothing, since a save renumbers them.
bool sameState(const RecoveryRecord &record, const UndoHistory::Snapshot &state)
{
    if (record.objects.count != state.objects.count)
        return false;
    for (int i = 1; i <= record.objects.count; ++i) {
        const ObjectRecord &kept = record.objects[i];
        const ObjectRecord &held = state.objects[i];
        if (kept.field != held.field || kept.unmodeled != held.unmodeled)
            return false;
    }
    return record.settings.key == state.settings.key && record.settings.label == state.settings.label
           && record.settings.value == state.settings.value;
}

// "Unsaved changes to <file> were kept on <day> at <time>, when ..."
QString keptText(const QString &location, const RecoveryRecord &record)
{
    const QDateTime kept = record.kept.toLocalTime();
    return QStringLiteral("Unsaved changes to ") + location + QStringLiteral(" were kept on ")
           + kept.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" at ")
           + kept.toString(QStringLiteral("HH:mm"))
           + QStringLiteral(", when the editor ended without saving them.");
}

QString notReadText(const QString &recoveryFile, const QString &location, const QString &reason)
{
    return QStringLiteral("The file ") + recoveryFile
           + QStringLiteral(" was not read as the unsaved changes of ") + location + QStringLiteral(": ")
           + reason + QStringLiteral(". Nothing was restored from it.");
}

// True when the editor that kept the record still runs: its changes are its own.
bool keptByRunningEditor(const RecoveryRecord &record)
{
    return record.host == QSysInfo::machineHostName()
           && record.processId != QCoreApplication::applicationPid() && processRunning(record.processId);
}

}   // namespace

DocumentRecovery::DocumentRecovery(const Document &document, UndoHistory &history, const StatusLine &status,
                                   const ToolLink &tool, const ToolDescriptor &descriptor)
    : m_document(document), m_history(history), m_status(status), m_tool(tool), m_descriptor(descriptor)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A long operation (a save, a paste) lets events run: the changes are kept
        // once it is over.
        if (m_status.isBusy())
            m_timer.start();
        else
            keepNow();
    });
    connect(&m_history, &UndoHistory::stepsChanged, this, [this] { changed(); });
    connect(&m_history, &UndoHistory::modifiedChanged, this, [this](bool modified) {
        if (!modified) {
            discard();
            rebase();
        }
    });
}

QString DocumentRecovery::folder() const
{
    const QString tool =
        m_descriptor.toolTitle.toLower().simplified().replace(QLatin1Char(' '), QLatin1Char('-'));
    if (tool.isEmpty() || tool.contains(QLatin1Char('/')) || tool.startsWith(QLatin1Char('.')))
        return QString();
    return PrivateFolder::userStateFolder() + QLatin1Char('/') + tool;
}

QString DocumentRecovery::fileFor(const QString &path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || folder().isEmpty())
        return QString();
    const QByteArray name = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".recovery");
}

QString DocumentRecovery::documentFile() const
{
    if (m_document.path() == MixedValue)
        return QString();
    return QFileInfo(PhysicalPath(m_tool.documentLocation(m_document.path()))).canonicalFilePath();
}

void DocumentRecovery::rebase()
{
    m_baseFile = documentFile();
    m_base = m_baseFile.isEmpty() ? std::nullopt : RecoveryRecord::Base::of(m_baseFile, false);
    m_digestTried = false;
}

void DocumentRecovery::changed()
{
    if (m_history.isModified())
        m_timer.start();
}

void DocumentRecovery::keepNow()
{
    m_timer.stop();
    if (!m_history.isModified() || m_document.isReadOnly())
        return;
    const QString file = documentFile();
    if (file.isEmpty())
        return;
    if (file != m_baseFile)
        rebase();
    // The digest is read once, for the first changes kept, and only while the
    // file is still the one that was read: the open itself reads nothing more.
    if (m_base && !m_digestTried) {
        m_digestTried = true;
        const std::optional<RecoveryRecord::Base> now = RecoveryRecord::Base::of(file, true);
        if (now && now->size == m_base->size && now->modifiedMs == m_base->modifiedMs)
            m_base = now;
    }

    RecoveryRecord record;
    record.document = file;
    record.base = m_base.value_or(RecoveryRecord::Base{});
    record.kept = QDateTime::currentDateTime();
    record.processId = QCoreApplication::applicationPid();
    record.host = QSysInfo::machineHostName();
    const UndoHistory::Snapshot &state = m_history.recorded();
    record.objects = state.objects;
    record.settings = state.settings;
    const QByteArray text = record.toText();

    const QString targetFile = fileFor(file);
    if (targetFile.isEmpty())
        return;
    const QFileInfo target(targetFile);
    const PrivateFolder folder(target.path(), true);
    if (!folder.isOpen()) {
        tellNotKept(QStringLiteral("the folder ") + folder.path() + QStringLiteral(" can not be used: ")
                    + folder.error());
        return;
    }
    if (text.size() > MaxBytes) {
        tellNotKept(QStringLiteral("they would take more than ") + QString::number(MaxBytes)
                    + QStringLiteral(" bytes"));
        return;
    }
    if (const FileWriteError error = folder.write(target.fileName(), text); error.failed()) {
        tellNotKept(QStringLiteral("the file ") + target.filePath()
                    + QStringLiteral(" could not be written: ") + error.reason());
        return;
    }
    m_kept = target.filePath();
    m_notKeptTold = false;
}

void DocumentRecovery::tellNotKept(const QString &reason)
{
    if (m_notKeptTold)
        return;
    m_notKeptTold = true;
    MsgNotice(QStringLiteral("Unsaved changes can not be kept for recovery after a crash: ") + reason
              + QStringLiteral("."));
}

void DocumentRecovery::discard()
{
    m_timer.stop();
    if (m_kept.isEmpty())
        return;
    const QFileInfo kept(m_kept);
    m_kept.clear();
    const PrivateFolder folder(kept.path(), false);
    // A folder that is gone holds nothing any more.
    if (!folder.isOpen() && !QFileInfo::exists(kept.path()))
        return;
    if (const FileWriteError error = folder.remove(kept.fileName()); error.failed())
        MsgNotice(QStringLiteral("The file ") + kept.filePath()
                  + QStringLiteral(" of unsaved changes could not be removed: ") + error.reason());
}

void DocumentRecovery::documentReadAgain()
{
    discard();
    rebase();
}

void DocumentRecovery::documentOpened()
{
    rebase();
    const QString recoveryFile = fileFor(m_baseFile);
    if (recoveryFile.isEmpty())
        return;
    const QFileInfo recovery(recoveryFile);
    const PrivateFolder folder(recovery.path(), false);
    if (!folder.isOpen()) {
        // No folder: nothing was kept. One that is not the user's own is not read.
        if (QFileInfo::exists(recovery.path()) || QFileInfo(recovery.path()).isSymLink())
            tellNotKept(QStringLiteral("the folder ") + folder.path() + QStringLiteral(" can not be used: ")
                        + folder.error());
        return;
    }
    const QString location = m_tool.documentLocation(m_document.path());
    const PrivateFileRead read = folder.read(recovery.fileName(), MaxBytes);
    switch (read.status) {
    case PrivateFileRead::Status::Missing: return;
    case PrivateFileRead::Status::Refused:
    case PrivateFileRead::Status::Failed:
        MsgNotice(notReadText(recovery.filePath(), location, read.reason));
        return;
    case PrivateFileRead::Status::Read: break;
    }
    const std::optional<RecoveryRecord> record = RecoveryRecord::fromText(read.bytes);
    if (!record) {
        MsgNotice(notReadText(recovery.filePath(), location,
                              QStringLiteral("it is incomplete or not in the form this editor writes")));
        return;
    }
    if (record->document != m_baseFile) {
        MsgNotice(notReadText(recovery.filePath(), location,
                              QStringLiteral("it was made for the file ") + record->document));
        return;
    }
    // Changes that the file holds already (a crash between a save and the removal
    // of its recovery file) leave nothing to restore.
    if (sameState(*record, m_history.recorded())) {
        if (!m_document.isReadOnly()) {
            m_kept = recovery.filePath();
            discard();
        }
        return;
    }
    // Read-only, the document is not restored over: the changes may belong to
    // the editor that holds the file, and they wait for an open for editing.
    if (m_document.isReadOnly()) {
        if (!keptByRunningEditor(*record))
            MsgNotice(keptText(location, *record)
                      + QStringLiteral(" The file is open read-only: they are offered again when it is "
                                       "opened for editing."));
        return;
    }
    offer(*record, recovery.filePath());
}

void DocumentRecovery::offer(const RecoveryRecord &record, const QString &recoveryFile)
{
    const std::optional<RecoveryRecord::Base> now = RecoveryRecord::Base::of(m_baseFile, true);
    const bool changedSince = !now || !record.base.sameAs(*now);
    QString question = keptText(m_tool.documentLocation(m_document.path()), record);
    if (changedSince)
        question +=
            QStringLiteral(" The file has been changed since they were made: restoring them shows the "
                           "configuration as it was then, in place of what the file holds now.");
    question += CrLf + CrLf
                + QStringLiteral("Do you wish to restore them? They are shown in the window, and written to "
                                 "the file only when you save it. No discards them.");
    m_kept = recoveryFile;
    if (!MsgYesNo(question)) {
        discard();
        return;
    }
    ObjectSelection::Marks marks;
    marks.flags.at(0) = true;
    marks.focus = 0;
    m_history.applyAsStep(RestoreStep, UndoHistory::Snapshot{record.objects, record.settings}, marks);
}
