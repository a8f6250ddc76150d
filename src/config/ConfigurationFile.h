#pragma once
// The configuration file held open and locked while its configuration is edited,
// by the editor or by a script: read with the lock, kept locked, written in place
// under the same lock (FileHandle.h), released.
//
// A file that another program is rewriting is never read half-written: while
// its journal stands beside it and its lock cannot be had, the read waits, for a
// bounded time, until the other program has finished (its journal gone) or let
// go of the lock (which the read then takes, finishing a rewrite broken off).
//
// The lock is advisory: what was read is remembered, so that a save notices a
// file that another program changed meanwhile. A file that is no configuration
// file, or one with more channels than the object list holds, is read but opened
// read-only, so that no save can drop what was not read.

#include "config/ConfigurationText.h"
#include "core/FileHandle.h"
#include "core/RewriteJournal.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/TypeCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class ConfigFileFindingCode {
    NotOpened,   // the file cannot be opened; the message names the reason
    NotConfiguration,   // neither a [VEZuzi] nor a [Device] section: read, read-only
    RepeatedByteOrderMark,   // a second mark hides the first section: read, read-only
    TooManyChannels,   // more channels than the list holds: the first read, read-only
    ChannelsNotRead,   // a save would lose the channels that were not read
    RewriteUnderWay,   // another program went on rewriting the file for the whole wait: not read
    ChangedSinceRead,   // another program changed the file since it was read (a question)
    NotSaved,   // the write failed; the message names the reason
};

struct ConfigFileFinding {
    ConfigFileFindingCode code = ConfigFileFindingCode::NotOpened;
    // The message, in the words the user reads.
    QString message;
    // True when the user may go on regardless (overwrite a changed file).
    bool mayAccept = false;
};

// How a read waits for a rewrite of the file that another program is in the
// middle of.
struct RewriteWait {
    int ms = RewriteJournal::LongestWaitMs;
    // Called once, when the read begins to wait.
    std::function<void()> waiting;
};

class ConfigurationFile {
public:
    struct ReadResult {
        bool ok = false;   // the file was read (also when read-only)
        bool readOnly = false;   // no lock is held: asked for, held elsewhere, or forced
        bool lockedElsewhere = false;   // read-only because another program holds the lock
        QList<ConfigFileFinding> findings;   // in the order they were met
        // What taking the lock found beside the file (a broken-off save completed,
        // a planted journal set aside, why the file is opened read-only).
        FileFindings fileFindings;
        // The bytes that were read into the records.
        QByteArray bytes;
        // Whether the file holds the very bytes it held when this object last read
        // it with their digest taken (every read to edit it, and a read-only one
        // that had one to compare with), or last wrote it: true when it does,
        // false when another program changed it meanwhile; none when there was
        // nothing to compare with, or the file could not be read.
        std::optional<bool> sameAsBefore;
    };

    explicit ConfigurationFile(QString path = {}) : m_path(std::move(path)) { }

    const QString &path() const { return m_path; }
    void setPath(const QString &physicalPath) { m_path = physicalPath; }

    // Opens the file, with the lock unless `askReadOnly`, and reads it into the
    // records (readConfigurationText). Whatever was held before is released first.
    // A lock that another program holds is waited for up to `waitMs` milliseconds;
    // a rewrite under way (a journal beside the file and the lock not had) for as
    // long as `rewrite` says, and then the file is not read (RewriteUnderWay,
    // with lockedElsewhere when the lock was asked for).
    // The digest of the bytes, the longest step of reading a large file, is taken
    // for a read to edit, and for a read-only one only when an earlier read or
    // write left one to compare with (sameAsBefore).
    [[nodiscard]] ReadResult read(bool askReadOnly, const TypeCatalogue &catalogue, DriverSettings &settings,
                                  ObjectList &objects, int waitMs = 0, const RewriteWait &rewrite = {});
    // True while the file is held open and locked.
    bool isHeld() const { return m_handle.isOpen(); }
    void release();

    // The encoding of the last read, in which the file is written back.
    ProfileEncoding encoding() const { return m_encoding; }
    // What the file held at the last read besides the records, written back with them.
    const UnmodeledContent &unmodeled() const { return m_unmodeled; }
    // Channels of the last read that did not fit into the object list.
    int unreadChannels() const { return m_unreadChannels; }

    // What stands in the way of a save: channels that were not read (a refusal),
    // or a file that another program changed since it was read (a question).
    [[nodiscard]] std::optional<ConfigFileFinding> checkBeforeWrite() const;
    // True when the file at the path no longer holds what it held when it was
    // last read to be edited or written here (another program changed, replaced
    // or removed it), unless the user chose to write over that; false after a
    // read-only read, which leaves nothing to compare with.
    bool changedSinceRead() const;
    // The file as it now is counts as what a save may write over: the save
    // writes over another program's change to it without asking (the user has
    // chosen so already). The next read is still compared with what was read.
    void acceptFileAsItIs();
    // Writes the bytes in place and keeps the file locked. The lock held since the
    // read is kept across the write; without it, or when another program has
    // removed the file or put another in its place, the file at the path is
    // opened (created when missing) and locked now. A failure (NotSaved) leaves
    // the file as it was. What opening and writing found beside the file is
    // added to `found` when one is given.
    [[nodiscard]] std::optional<ConfigFileFinding> write(const QByteArray &bytes,
                                                         FileFindings *found = nullptr);

private:
    bool holdForWrite(QString &reason, bool &created, FileFindings *found);
    void remember(const std::optional<QByteArray> &bytes);

    QString m_path;
    FileHandle m_handle;
    // What the file held when it was last read to be edited, or written, or was
    // accepted to be written over; none after a read-only read.
    std::optional<QByteArray> m_digest;
    // What it held at the last read or write whose digest was taken, which the
    // next read is compared with; read-only reads keep it.
    std::optional<QByteArray> m_lastKnown;
    ProfileEncoding m_encoding = ProfileEncoding::Windows1252;
    UnmodeledContent m_unmodeled;
    int m_unreadChannels = 0;
};
