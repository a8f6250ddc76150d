#pragma once
// An open file and the read lock on it, and the rewrite of a locked file in place.
//
// The read lock is flock(LOCK_EX | LOCK_NB) on the open descriptor. It conflicts
// with other processes and with a second open in the same process, survives the
// closing of other descriptors of the same file, and is the lock that the flock(1)
// command takes, so a script can hold a file against the editor.
//
// A locked file is rewritten in place (rewriteInPlace), never replaced by another
// file: the file keeps its inode, and with it its mode, its owner and the lock
// that other programs wait for, so a program that waited for the lock wakes to
// the file that is there. The rewrite is journalled (RewriteJournal.h): a crash
// leaves the old content, or a journal from which whoever takes the lock next
// (TAVfileOpenReadLock, openForUpdate) finishes the rewrite.
//
// The journal's name lies in a folder that others may write to. The journal is
// always a file the editor has just created itself; whatever else stands at its
// name (a link to a file elsewhere, a pipe, a file of another program) is never
// written, waited for or read whole, but set aside and reported as a finding
// (FileFindings.h).

#include "core/FileFindings.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct FileOpenResult;

// An open file. Closing is the destructor (TAVfileClose); moving hands it on.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // True when the read lock is held; false when only reading was granted.
    bool isLocked() const { return m_locked; }
    // True when the file was opened for writing as well (it is when it is locked).
    bool isWritable() const { return m_writable; }
    // True while the path still names the file this handle has open (another
    // program may have removed it, or put another file in its place).
    bool isAtItsPath() const;
    const QString &path() const { return m_path; }
    // The whole content from the start; nothing on a read error, or when the
    // file has grown beyond RewriteJournal::MaxContentBytes since it was opened
    // (errno EFBIG).
    std::optional<QByteArray> readAll() const;
    void close();   // TAVfileClose

private:
    friend struct FileOpener;   // the opening code, in PosixFiles.cpp
    friend struct FileRewriter;   // the rewrite, in PosixRewrite.cpp
    int m_fd = -1;
    bool m_locked = false;
    bool m_writable = false;
    // The journal of a rewrite of this handle's file was left at its name (it
    // could not be finished or removed): the next rewrite may replace it.
    bool m_journalLeft = false;
    QString m_path;
};

struct FileOpenResult {
    FileHandle handle;   // open on success
    // Only reading granted: the lock is held elsewhere, was not asked for, or the
    // file cannot be written.
    bool readOnly = false;
    bool created = false;   // openForUpdate made the file
    QString error;   // why the open failed
    // What taking the lock found beside the file: a broken-off rewrite finished,
    // a planted journal set aside; a finding that keepsReadOnly() is why the file
    // was opened read-only.
    FileFindings findings;
    bool ok() const { return handle.isOpen(); }
    // Why a file opened to be changed was opened read-only: a finding, another
    // holder of the lock, or a file that cannot be written.
    QString readOnlyReason() const;
    // The findings to tell the user beside the read-only state: all but those
    // that keep the file read-only (readOnlyReason names the first of them, and
    // every open finds them again).
    FileFindings findingsToTell() const;
    // True when the file could be written but another program holds its lock
    // (and nothing else keeps it read-only).
    bool lockHeldElsewhere() const;
};

// Opens an existing file for reading and takes the read lock. When
// `withoutLock` is true, the lock is held by someone else, or the file cannot be
// written, the open still succeeds and reports readOnly. With the lock taken, a
// rewrite that a crash broke off is finished first (finishBrokenRewrite), and the
// folder is tried for a journal: a folder in which none can be created opens the
// file read-only, as does a finding that keeps it so. Only regular files open: a
// folder, a pipe or a device is refused, and so is a file larger than
// RewriteJournal::MaxContentBytes (256 MB), which is never read whole
// (fileTooLargeReason), so that a huge file, a sparse one among them, costs
// nothing. The lock is waited for up to `waitMs` milliseconds (by default not at
// all); nothing else waits.
FileOpenResult TAVfileOpenReadLock(const QString &physicalPath, bool withoutLock = false, int waitMs = 0);
// Opens an existing file for reading, without a lock.
FileOpenResult TAVfileOpenReadOnly(const QString &physicalPath);
// Opens a file to change it: created (empty) when missing, and locked, waiting up
// to `waitMs` milliseconds for another holder of the lock to let go. readOnly when
// the lock was not had in time, the file cannot be written, or a finding keeps it
// so (a folder in which no journal can be created among them, as above). With
// `refuseLinks`, a symbolic link at the name (dangling or not) and a file with a
// second name (a hard link) are refused, so that nothing that another name leads
// to is written through this one.
FileOpenResult openForUpdate(const QString &physicalPath, int waitMs, bool refuseLinks = false);

// Why a write failed: the platform's error number, or a text of our own.
struct FileWriteError {
    int number = 0;
    QString text;
    bool failed() const { return number != 0 || !text.isEmpty(); }
    QString reason() const;   // the text, or the platform's message text
};

// Replaces the whole content of a file opened locked and writable, in place and
// synced to disk. The new content first goes, with the old, into the journal
// beside the file, a file created anew. On failure the old content is put back
// and the journal removed; only when even that fails does the journal stay, for
// the next holder of the lock to finish. Something else standing at the
// journal's name is set aside first and added to `found`; a failure that
// concerns the journal's name names it. A content larger than
// RewriteJournal::MaxContentBytes is refused (EFBIG).
FileWriteError rewriteInPlace(FileHandle &file, const QByteArray &bytes, FileFindings *found = nullptr);
// As rewriteInPlace, for a change of a part of the file: the `length` bytes at
// `offset` become `replacement`. Only what changes is rewritten and journalled:
// the bytes from the first that changes on (up to the last that changes, where
// the replacement is as long as what it replaces, else to the file's end), so
// that a small change to a large file costs little. A replacement that changes
// nothing writes nothing. An offset or length beyond the file is refused (EINVAL),
// and so is a result larger than RewriteJournal::MaxContentBytes (EFBIG).
FileWriteError rewriteRange(FileHandle &file, qint64 offset, qint64 length, const QByteArray &replacement,
                            FileFindings *found = nullptr);
// Finishes a rewrite of the locked file that a crash broke off, as told by its
// journal; a journal that was broken off before the file was touched is removed.
// A complete journal that does not fit the file, which has been written since (by
// hand, after the crash), is kept as "<journal>.stale" (or ".stale2", ...) and the
// file left as it is. Only the journal's header is read before its size is known
// to fit. Returns what was found: a rewrite completed, something that is no
// journal of this editor set aside, a stale journal kept, a damaged journal kept
// (as RewriteJournal::damagedPathFor) beside a file that it cannot show to be
// whole.
// The open functions above call it whenever they take the lock.
FileFindings finishBrokenRewrite(FileHandle &file);
// Writes a new file that must not exist yet, synced to disk; on failure nothing
// is left. It is created as the journal is, never through a link. It gets the
// permissions of `like` when given.
FileWriteError writeNewFile(const QString &physicalPath, const QByteArray &bytes,
                            const FileHandle *like = nullptr);
