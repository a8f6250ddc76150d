// Rewriting a locked file in place, journalled, and finishing a rewrite that a
// crash broke off; writing a new file. The POSIX side, beside PosixFiles.cpp.
//
// A rewrite, with the file's lock held throughout:
//   1. the journal (old and new content, checksummed) is written beside the file
//      and synced, and so is the folder that holds it; a rewrite of a part of the
//      file (rewriteRange) records that part alone, and the steps below concern
//      it alone;
//   2. the part of the new content that lies beyond the old end is written first,
//      so that a full disk shows itself before any old byte is overwritten (the
//      file is then cut back to its old length);
//   3. the rest of the new content is written over the old, the file cut to its
//      new length and synced;
//   4. the journal is removed.
// Any failure puts the old content back; a crash between 1 and 4 leaves the
// journal, and the next holder of the lock finishes the rewrite.
//
// The journal's name is never trusted: the journal is created exclusively, never
// through a link, and what stands at the name when the lock is taken is looked at
// (lstat) before it is opened without following links or waiting, and read only
// as far as its header when that does not fit.
#include "core/FileHandle.h"
#include "core/PosixCalls.h"
#include "core/RewriteJournal.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PosixCalls;

namespace {

using Finding = FileFinding;
using Planted = FileFinding::Planted;

// How many set-aside names ("<journal>.bad", ".bad2", ...) are tried at most.
constexpr int MaxSetAsideNames = 99;

FileWriteError lastError()
{
    return FileWriteError{errno, {}};
}

// Writes all bytes at the offset; a short write is continued.
FileWriteError writeAt(int fd, QByteArrayView bytes, qint64 offset)
{
    return FileWriteError{writeAllBytes(fd, bytes, offset), {}};
}

// Reads `length` bytes at the offset; nothing on a read error or a file that ends before.
std::optional<QByteArray> readAt(int fd, qint64 offset, qint64 length)
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = noEintr(
            [&] { return ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done)); });
        if (got <= 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}

FileWriteError cutTo(int fd, qint64 length)
{
    if (noEintr([&] { return ::ftruncate(fd, off_t(length)); }) != 0)
        return lastError();
    return {};
}

FileWriteError syncFile(int fd)
{
    if (::fsync(fd) != 0)
        return lastError();
    return {};
}

// Makes a new or removed name in the folder durable. A folder that cannot be
// synced only makes the change less certain to survive a power cut.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = nativePath(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the pieces, one after the other, into a file just created
// (createOwnFile) and syncs it; the file is removed again when that fails.
FileWriteError fillOwnFile(int fd, const QByteArray &native, std::initializer_list<QByteArrayView> pieces)
{
    FileWriteError error;
    qint64 at = 0;
    for (const QByteArrayView piece : pieces) {
        if (!error.failed())
            error = writeAt(fd, piece, at);
        at += piece.size();
    }
    if (!error.failed())
        error = syncFile(fd);
    if (::close(fd) != 0 && !error.failed())
        error = lastError();
    if (error.failed())
        ::unlink(native.constData());
    return error;
}

// What stands at a name, as far as it is not a regular file of one link.
Planted plantedAs(const struct stat &info)
{
    if (S_ISREG(info.st_mode))
        return info.st_nlink == 1 ? Planted::Nothing : Planted::SecondName;
    if (S_ISLNK(info.st_mode))
        return Planted::SymbolicLink;
    if (S_ISFIFO(info.st_mode))
        return Planted::Pipe;
    if (S_ISSOCK(info.st_mode))
        return Planted::Socket;
    if (S_ISDIR(info.st_mode))
        return Planted::Folder;
    return Planted::Device;
}

// Where a thing that stood at a name went: renamed to keptAs, or removed (keptAs
// empty); error is the platform's error when it could not be moved.
struct SetAside {
    QString keptAs;
    int error = 0;
};

// Renames a file to the first free "<name><suffix>", "<name><suffix>2", ...,
// never over anything.
SetAside renameAside(const QString &path, const QString &suffix)
{
    const QByteArray native = nativePath(path);
    for (int n = 1; n <= MaxSetAsideNames; ++n) {
        const QString name = path + suffix + (n == 1 ? QString() : QString::number(n));
        if (renameNoReplace(native, nativePath(name)) == 0) {
            syncFolderOf(path);
            return SetAside{name, 0};
        }
        if (errno != EEXIST)
            return SetAside{{}, errno};
    }
    return SetAside{{}, EEXIST};
}

// Moves what stands at the name out of the way. A regular file or a folder is
// renamed to "<name>.bad" (renameAside); anything else (a link, a pipe, a
// device) is removed, which leaves what it leads to as it is.
SetAside setAside(const QString &path, const struct stat &info)
{
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        if (::unlink(nativePath(path).constData()) != 0)
            return SetAside{{}, errno};
        syncFolderOf(path);
        return {};
    }
    return renameAside(path, QStringLiteral(".bad"));
}

// What stands at the journal's name when the lock is taken.
struct JournalAtName {
    enum class State {
        Missing,
        NotAJournal,   // `planted` says what it is
        BrokenOffEarly,   // the editor's, broken off before its header was written
        Damaged,   // the editor's by its header, but incomplete or not checking out
        Complete,   // `entry` holds what it recorded
    };
    State state = State::Missing;
    Planted planted = Planted::Nothing;
    struct stat info { };
    QString reason;   // why it could not be read
    RewriteJournal::Entry entry;
    // Damaged: the file holds the old or the new content the journal records.
    bool fileWhole = false;
};

// Something stands at the name, or whether anything does cannot be told.
bool nameTaken(const QString &path)
{
    struct stat info { };
    return ::lstat(nativePath(path).constData(), &info) == 0 || errno != ENOENT;
}

// True when the journal records `content` at the offset with the length.
bool records(int fd, qint64 journalSize, qint64 offset, quint64 length, QByteArrayView content)
{
    if (length != quint64(content.size()) || offset + content.size() > journalSize)
        return false;
    const std::optional<QByteArray> recorded = readAt(fd, offset, content.size());
    return recorded && QByteArrayView(*recorded) == content;
}

// Looks at the journal's name without following a link, opening a pipe or
// device, or reading more than the header of a file that is not a complete
// journal of a size that fits. `now` is the file's content.
JournalAtName examineJournal(const QString &journal, const QByteArray &now)
{
    using State = JournalAtName::State;
    JournalAtName at;
    const QByteArray native = nativePath(journal);
    const auto notAJournal = [&at](Planted planted, const QString &reason = QString()) {
        at.state = State::NotAJournal;
        at.planted = planted;
        at.reason = reason;
        return at;
    };
    if (::lstat(native.constData(), &at.info) != 0)
        return errno == ENOENT ? at : notAJournal(Planted::Unreadable, errorText(errno));
    if (plantedAs(at.info) != Planted::Nothing)
        return notAJournal(plantedAs(at.info));

    const Descriptor fd(
        noEintr([&] { return ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    struct stat opened { };
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0)
        return notAJournal(Planted::Unreadable, errorText(errno));
    // Another file put at the name since it was looked at.
    if (opened.st_dev != at.info.st_dev || opened.st_ino != at.info.st_ino)
        return notAJournal(plantedAs(opened) == Planted::Nothing ? Planted::OtherContent : plantedAs(opened));

    const qint64 size = opened.st_size;
    const std::optional<QByteArray> start =
        readAt(fd.get(), 0, std::min<qint64>(size, RewriteJournal::HeaderBytes));
    if (!start)
        return notAJournal(Planted::Unreadable, errorText(errno ? errno : EIO));
    const std::optional<RewriteJournal::Header> header = RewriteJournal::parseHeader(*start);
    if (!header) {
        if (size == start->size() && RewriteJournal::isBrokenOffHeader(*start))
            at.state = State::BrokenOffEarly;
        else
            return notAJournal(Planted::OtherContent);
        return at;
    }
    if (header->withinLimits() && header->journalBytes() == size) {
        const std::optional<QByteArray> whole = readAt(fd.get(), 0, size);
        const std::optional<RewriteJournal::Entry> entry =
            whole ? RewriteJournal::parse(*whole) : std::nullopt;
        if (entry) {
            at.state = State::Complete;
            at.entry = *entry;
            return at;
        }
    }
    at.state = State::Damaged;
    // The part of the file that the journal records, as far as its header tells
    // where it lies; where the new content lies is known only while the old
    // length is sane.
    const RewriteJournal::Entry where{{},
                                      {},
                                      qint64(std::min<quint64>(header->offset, quint64(now.size()) + 1)),
                                      qint64(std::min<quint64>(header->keptAfter, quint64(now.size()) + 1))};
    const std::optional<QByteArrayView> part = RewriteJournal::recordedPart(now, where);
    at.fileWhole = part
                   && (records(fd.get(), size, header->oldOffset(), header->oldLength, *part)
                       || (header->oldLength <= quint64(RewriteJournal::MaxContentBytes)
                           && records(fd.get(), size, header->newOffset(), header->newLength, *part)));
    return at;
}

Finding finding(Finding::Kind kind, const FileHandle &file, const QString &path, const QString &keptAs = {},
                const QString &reason = {})
{
    Finding found;
    found.kind = kind;
    found.file = file.path();
    found.path = path;
    found.keptAs = keptAs;
    found.reason = reason;
    return found;
}

}   // namespace

struct FileRewriter {
    // Turns the `fromLength` bytes of the file at the offset into `to`, in place
    // and synced. Where the lengths differ, those bytes run to the file's end.
    static FileWriteError overwrite(const FileHandle &file, qint64 offset, qint64 fromLength,
                                    QByteArrayView to)
    {
        const int fd = file.m_fd;
        if (to.size() > fromLength) {
            FileWriteError grown = writeAt(fd, to.sliced(qsizetype(fromLength)), offset + fromLength);
            if (grown.failed()) {
                cutTo(fd, offset + fromLength);
                return grown;
            }
        }
        FileWriteError error = writeAt(fd, to.first(std::min(qsizetype(fromLength), to.size())), offset);
        if (!error.failed() && to.size() < fromLength)
            error = cutTo(fd, offset + to.size());
        if (!error.failed())
            error = syncFile(fd);
        return error;
    }

    // The part of the file that the entry records, as the file holds it now.
    static std::optional<QByteArray> currentPart(const FileHandle &file, const RewriteJournal::Entry &entry)
    {
        struct stat info { };
        if (::fstat(file.m_fd, &info) != 0)
            return std::nullopt;
        const qint64 length = qint64(info.st_size) - entry.offset - entry.keptAfter;
        return length < 0 ? std::nullopt : readAt(file.m_fd, entry.offset, length);
    }

    // Clears the journal's name for a new journal: a journal this handle left
    // there is removed, anything else set aside and added to `found`.
    static FileWriteError clearJournalName(FileHandle &file, const QString &journal, FileFindings *found)
    {
        struct stat info { };
        const QByteArray native = nativePath(journal);
        if (::lstat(native.constData(), &info) != 0)
            return errno == ENOENT ? FileWriteError{} : journalError(journal, errno);
        if (file.m_journalLeft && plantedAs(info) == Planted::Nothing) {
            if (::unlink(native.constData()) != 0)
                return journalError(journal, errno);
            file.m_journalLeft = false;
            return {};
        }
        const SetAside moved = setAside(journal, info);
        if (moved.error != 0)
            return FileWriteError{moved.error,
                                  QStringLiteral("the file ") + journal
                                      + QStringLiteral(" stands where its journal belongs and can "
                                                       "not be moved away: ")
                                      + errorText(moved.error)};
        if (found) {
            found->push_back(finding(Finding::Kind::JournalSetAside, file, journal, moved.keptAs));
            found->back().planted = plantedAs(info);
        }
        return {};
    }

    static FileWriteError journalError(const QString &journal, int number)
    {
        return FileWriteError{number, QStringLiteral("its journal ") + journal
                                          + QStringLiteral(" can not be created: ") + errorText(number)};
    }

    // Why a rewrite of the file cannot be made at all; nothing when it can.
    static std::optional<FileWriteError> cannotRewrite(const FileHandle &file)
    {
        if (!file.isOpen())
            return FileWriteError{EBADF, {}};
        if (!file.isWritable())
            return FileWriteError{EACCES, {}};
        if (!file.isLocked())
            return FileWriteError{0, QStringLiteral("the file is not locked")};
        return std::nullopt;
    }

    static FileWriteError rewrite(FileHandle &file, const QByteArray &bytes, FileFindings *found)
    {
        if (const std::optional<FileWriteError> refused = cannotRewrite(file))
            return *refused;
        std::optional<QByteArray> old = file.readAll();
        if (!old)
            return lastError();
        if (old->size() > RewriteJournal::MaxContentBytes || bytes.size() > RewriteJournal::MaxContentBytes)
            return FileWriteError{EFBIG, {}};
        return rewriteEntry(file, RewriteJournal::Entry{std::move(*old), bytes}, found);
    }

    static FileWriteError rewriteRange(FileHandle &file, qint64 offset, qint64 length,
                                       const QByteArray &replacement, FileFindings *found)
    {
        if (const std::optional<FileWriteError> refused = cannotRewrite(file))
            return *refused;
        struct stat info { };
        if (::fstat(file.m_fd, &info) != 0)
            return lastError();
        const qint64 size = info.st_size;
        if (offset < 0 || length < 0 || offset + length > size)
            return FileWriteError{EINVAL, {}};
        if (size - length + replacement.size() > RewriteJournal::MaxContentBytes)
            return FileWriteError{EFBIG, {}};
        // A replacement of another length moves every byte after it: the part
        // rewritten runs to the file's end. Of one length, the bytes after it stay.
        const bool sameLength = replacement.size() == length;
        std::optional<QByteArray> old = readAt(file.m_fd, offset, sameLength ? length : size - offset);
        if (!old)
            return FileWriteError{errno ? errno : EIO, {}};
        RewriteJournal::Entry entry;
        entry.offset = offset;
        entry.keptAfter = sameLength ? size - offset - length : 0;
        if (sameLength) {
            entry.newContent = replacement;
        } else {
            entry.newContent.reserve(replacement.size() + old->size() - qsizetype(length));
            entry.newContent.append(replacement).append(QByteArrayView(*old).sliced(qsizetype(length)));
        }
        entry.oldContent = std::move(*old);
        trimToChange(entry);
        if (entry.oldContent == entry.newContent)
            return {};
        return rewriteEntry(file, entry, found);
    }

    // Leaves out of the entry the bytes at its start, and where the two contents
    // are of one length at its end, that the rewrite does not change.
    static void trimToChange(RewriteJournal::Entry &entry)
    {
        QByteArray &from = entry.oldContent;
        QByteArray &to = entry.newContent;
        const qsizetype shorter = std::min(from.size(), to.size());
        qsizetype head = 0;
        while (head < shorter && from.at(head) == to.at(head))
            ++head;
        qsizetype tail = 0;
        if (from.size() == to.size()) {
            while (tail < shorter - head && from.at(from.size() - 1 - tail) == to.at(to.size() - 1 - tail))
                ++tail;
        }
        entry.offset += head;
        entry.keptAfter += tail;
        // In place: a large part is not held twice.
        from.chop(tail);
        from.remove(0, head);
        to.chop(tail);
        to.remove(0, head);
    }

    // Records the entry in a new journal, then rewrites the part of the file it
    // records; on failure the old part is put back.
    static FileWriteError rewriteEntry(FileHandle &file, const RewriteJournal::Entry &entry,
                                       FileFindings *found)
    {
        const QString journal = RewriteJournal::pathFor(file.path());
        FileWriteError error = clearJournalName(file, journal, found);
        if (error.failed())
            return error;
        const QByteArray native = nativePath(journal);
        const int fd = createOwnFile(native, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return journalError(journal, errno);
        const RewriteJournal::Pieces pieces = RewriteJournal::piecesOf(entry);
        error = fillOwnFile(fd, native, {pieces.header, pieces.oldContent, pieces.newContent, pieces.digest});
        if (error.failed())
            return error;
        syncFolderOf(journal);

        error = overwrite(file, entry.offset, entry.oldContent.size(), entry.newContent);
        if (error.failed()) {
            // Back to the old content; when even that fails, the journal stays and
            // the next holder of the lock finishes the rewrite.
            const std::optional<QByteArray> now = currentPart(file, entry);
            if (!now
                || (*now != entry.oldContent
                    && overwrite(file, entry.offset, now->size(), entry.oldContent).failed())) {
                file.m_journalLeft = true;
                return error;
            }
        }
        removeJournal(file, journal);
        return error;
    }

    // Removes the file's own journal: 0 when it is gone, else the error number.
    static int removeJournal(FileHandle &file, const QString &journal)
    {
        if (::unlink(nativePath(journal).constData()) != 0 && errno != ENOENT) {
            file.m_journalLeft = true;
            return errno;
        }
        file.m_journalLeft = false;
        syncFolderOf(journal);
        return 0;
    }

    static FileFindings finishBroken(FileHandle &file)
    {
        using State = JournalAtName::State;
        FileFindings found;
        if (!file.isLocked() || !file.isWritable())
            return found;
        const QString journal = RewriteJournal::pathFor(file.path());
        const QString damaged = RewriteJournal::damagedPathFor(file.path());
        // Nearly always no journal stands beside the file: the file's content,
        // which may be large, is read only to settle one.
        std::optional<QByteArray> now;
        JournalAtName at;
        if (nameTaken(journal)) {
            now = file.readAll();
            if (!now)
                return found;
            at = examineJournal(journal, *now);
        }
        // The journal has served, or was broken off before the file was touched.
        const auto drop = [&] {
            if (const int error = removeJournal(file, journal))
                found.push_back(finding(Finding::Kind::FolderNotWritable, file,
                                        QFileInfo(journal).absolutePath(), {}, errorText(error)));
        };
        switch (at.state) {
        case State::Missing: break;
        case State::NotAJournal: {
            const SetAside moved = setAside(journal, at.info);
            found.push_back(
                finding(moved.error != 0 ? Finding::Kind::JournalInTheWay : Finding::Kind::JournalSetAside,
                        file, journal, moved.keptAs, moved.error != 0 ? errorText(moved.error) : at.reason));
            found.back().planted = at.planted;
            break;
        }
        case State::BrokenOffEarly: drop(); break;
        case State::Damaged:
            if (at.fileWhole) {
                drop();
            } else {
                // Nothing shows what the file should hold: the journal is kept for
                // the user to compare, under a name that keeps the file read-only.
                const bool renamed = renameNoReplace(nativePath(journal), nativePath(damaged)) == 0;
                file.m_journalLeft = !renamed;
                found.push_back(
                    finding(Finding::Kind::DamagedJournalKept, file, journal, renamed ? damaged : journal));
            }
            break;
        case State::Complete: {
            const std::optional<QByteArrayView> part = RewriteJournal::recordedPart(*now, at.entry);
            if (part && *part == at.entry.newContent) {
                drop();   // broken off after the file was written
            } else if (RewriteJournal::isBrokenOffRewrite(*now, at.entry)) {
                const FileWriteError error =
                    overwrite(file, at.entry.offset, part->size(), at.entry.newContent);
                if (error.failed()) {
                    file.m_journalLeft = true;
                    found.push_back(
                        finding(Finding::Kind::RewriteNotCompleted, file, journal, journal, error.reason()));
                    break;
                }
                found.push_back(finding(Finding::Kind::RewriteCompleted, file, journal));
                drop();
            } else {
                // The file has been written since (by hand, after the crash): what
                // it holds now is left as it is, and the journal, which no longer
                // fits it, is kept aside for the user to compare; where it cannot
                // be moved, it stays and keeps the file read-only.
                const SetAside kept = renameAside(journal, QStringLiteral(".stale"));
                file.m_journalLeft = kept.error != 0;
                found.push_back(finding(Finding::Kind::StaleJournalKept, file, journal,
                                        kept.error != 0 ? journal : kept.keptAs,
                                        kept.error != 0 ? errorText(kept.error) : QString()));
            }
            break;
        }
        }
        // A damaged journal kept before keeps the file read-only until it is removed.
        struct stat kept { };
        const bool reported =
            std::any_of(found.begin(), found.end(), [&](const Finding &f) { return f.keptAs == damaged; });
        if (!reported && ::lstat(nativePath(damaged).constData(), &kept) == 0)
            found.push_back(finding(Finding::Kind::DamagedJournalKept, file, journal, damaged));
        return found;
    }

    static FileWriteError writeNew(const QString &path, const QByteArray &bytes, const FileHandle *like)
    {
        mode_t mode = 0666;
        struct stat info { };
        if (like && like->isOpen() && ::fstat(like->m_fd, &info) == 0)
            mode = info.st_mode & 07777;
        const QByteArray native = nativePath(path);
        const int fd = createOwnFile(native, mode);
        if (fd < 0)
            return lastError();
        FileWriteError error = fillOwnFile(fd, native, {bytes});
        if (!error.failed())
            syncFolderOf(path);
        return error;
    }
};

FileWriteError rewriteInPlace(FileHandle &file, const QByteArray &bytes, FileFindings *found)
{
    return FileRewriter::rewrite(file, bytes, found);
}

FileWriteError rewriteRange(FileHandle &file, qint64 offset, qint64 length, const QByteArray &replacement,
                            FileFindings *found)
{
    return FileRewriter::rewriteRange(file, offset, length, replacement, found);
}

FileFindings finishBrokenRewrite(FileHandle &file)
{
    return FileRewriter::finishBroken(file);
}

FileWriteError writeNewFile(const QString &physicalPath, const QByteArray &bytes, const FileHandle *like)
{
    return FileRewriter::writeNew(physicalPath, bytes, like);
}

QString FileWriteError::reason() const
{
    return text.isEmpty() ? errorText(number) : text;
}
