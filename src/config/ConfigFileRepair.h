#pragma once
// The start-up consistency check of the driver's configuration file: once per
// revision of the check, channel sections of unknown type are removed, a standard
// network channel is added when the file has none, and the revision is recorded
// in the file.
//
// The check changes the file only while it holds the file's lock: a file that
// another program holds is not repaired this time. A file it does not understand
// (isConfigurationText), or one whose text is hidden behind a second byte-order
// mark, is left alone. Before the file is changed, the file as it was is kept
// beside it as "VEZuzi.Ini.bak", or, when that holds other content, as the first
// free "VEZuzi.Ini.bak2", "VEZuzi.Ini.bak3", ...: an older backup is never
// replaced.

#include "core/FileFindings.h"
#include "model/ObjectRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The revision of the check recorded as "AutoCheck" in the "VEZuzi" section.
inline constexpr int AutoCheckRevision = 4;

enum class RepairOutcome {
    AlreadyDone,   // the file records this revision (or a later one): not opened
    NotOpened,   // missing, unreadable, held by another program or write-protected
    NotConfiguration,   // no configuration file: left as it is
    RepeatedByteOrderMark,   // a second mark hides the first section: left as it is, the marks named
    Unchanged,   // the repair leaves the file as it is: neither backed up nor written
    Repaired,   // backed up and written
    BackupFailed,   // the old file could not be kept: not written
    WriteFailed,   // the write failed: the file is as it was
};

struct RepairResult {
    RepairOutcome outcome = RepairOutcome::NotOpened;
    // Where the file as it was is kept (Repaired).
    QString backupPath;
    // The channels removed for their unknown type, as the file held them (name,
    // type and description), in file order; and the network channel added.
    QList<ObjectRecord> removedChannels;
    std::optional<ObjectRecord> addedChannel;
    // The notice of a backup or a write that failed; empty otherwise.
    QString message;
    // What taking the lock and writing found beside the file (a broken-off save
    // completed, a planted journal set aside), to be told.
    FileFindings fileFindings;
    // NotOpened because another program holds the file's lock.
    bool lockedElsewhere = false;
    // RepeatedByteOrderMark: the marks the file begins with.
    QStringList byteOrderMarks;

    // Nothing was to be done, or the repaired file was written.
    bool ok() const;
    explicit operator bool() const { return ok(); }
};

// What a repair that wrote the file changed, a sentence each: every channel
// removed, the network channel added, and where the file as it was is kept.
// Empty when the repair did not write the file.
QStringList repairChangeTexts(const RepairResult &result);

// The check on the configuration file "Win:\VEZuzi.Ini".
[[nodiscard]] RepairResult StartupCheck();
// The check on the file at a physical path, waiting up to `waitMs` milliseconds
// for a lock that another program holds.
[[nodiscard]] RepairResult repairConfigFile(const QString &physicalPath, int waitMs = 0);
// Why the check leaves a file that begins with more than one byte-order mark
// as it is, naming the marks (leadingByteOrderMarks).
QString repeatedMarksText(const QString &path, const QStringList &marks);
// What the check makes of a file's bytes, without writing: the repaired bytes,
// or nothing when it leaves them as they are (the revision is recorded, the text
// is no configuration it repairs, or nothing is to be changed). The channels
// removed and added go into `result`.
[[nodiscard]] std::optional<QByteArray> repairedText(const QByteArray &bytes, RepairResult &result);
