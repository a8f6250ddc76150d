// Rewriting a locked file in place, journalled, and finishing a rewrite that a
// crash broke off; writing a new file. The POSIX side, beside PosixFiles.cpp.
//
// A rewrite, with the file's lock held throughout:
//   1. the journal (old and new content, checksummed) is written beside the file
//      and synced, and so is the folder that holds it;
//   2. the part of the new content that lies beyond the old end is written first,
//      so that a full disk shows itself before any old byte is overwritten (the
//      file is then cut back to its old length);
//   3. the rest of the new content is written over the old, the file cut to its
//      new length and synced;
//   4. the journal is removed.
// Any failure puts the old content back; a crash between 1 and 4 leaves the
// journal, and the next holder of the lock finishes the rewrite.
#include "FileHandle.h"
#include "PosixCalls.h"
#include "RewriteJournal.h"

#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PosixCalls;

namespace {

FileWriteError lastError()
{
    return FileWriteError{errno, {}};
}

// Writes all bytes at the offset; a short write is continued.
FileWriteError writeAt(int fd, QByteArrayView bytes, qint64 offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = noEintr([&] {
            return ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        });
        if (wrote < 0)
            return lastError();
        if (wrote == 0)
            return FileWriteError{ENOSPC, {}};
        done += wrote;
    }
    return {};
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

// Writes a file of its own from start to end and syncs it; nothing is left when
// that fails. `openFlags` say how it is created.
FileWriteError writeWholeFile(const QString &path, const QByteArray &bytes, int openFlags, mode_t mode)
{
    const QByteArray native = nativePath(path);
    const int fd = noEintr([&] {
        return ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | openFlags, mode);
    });
    if (fd < 0)
        return lastError();
    FileWriteError error = writeAt(fd, bytes, 0);
    if (!error.failed())
        error = syncFile(fd);
    if (::close(fd) != 0 && !error.failed())
        error = lastError();
    if (error.failed())
        ::unlink(native.constData());
    return error;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    const int fd =
        noEintr([&] { return ::open(nativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = noEintr([&] { return ::read(fd, buffer, sizeof buffer); });
        if (got <= 0) {
            ::close(fd);
            return got == 0 ? std::optional<QByteArray>(content) : std::nullopt;
        }
        content.append(buffer, got);
    }
}

void removeJournal(const QString &journal)
{
    ::unlink(nativePath(journal).constData());
    syncFolderOf(journal);
}

}   // namespace

struct FileRewriter {
    // Turns the file's content `from` into `to`, in place and synced.
    static FileWriteError overwrite(const FileHandle &file, const QByteArray &from, const QByteArray &to)
    {
        const int fd = file.m_fd;
        if (to.size() > from.size()) {
            FileWriteError grown = writeAt(fd, QByteArrayView(to).sliced(from.size()), from.size());
            if (grown.failed()) {
                cutTo(fd, from.size());
                return grown;
            }
        }
        FileWriteError error = writeAt(fd, QByteArrayView(to).first(std::min(from.size(), to.size())), 0);
        if (!error.failed() && to.size() < from.size())
            error = cutTo(fd, to.size());
        if (!error.failed())
            error = syncFile(fd);
        return error;
    }

    static FileWriteError rewrite(FileHandle &file, const QByteArray &bytes)
    {
        if (!file.isOpen())
            return FileWriteError{EBADF, {}};
        if (!file.isWritable())
            return FileWriteError{EACCES, {}};
        if (!file.isLocked())
            return FileWriteError{0, QStringLiteral("the file is not locked")};
        const std::optional<QByteArray> old = file.readAll();
        if (!old)
            return lastError();

        const QString journal = RewriteJournal::pathFor(file.path());
        FileWriteError error =
            writeWholeFile(journal, RewriteJournal::compose({*old, bytes}), O_TRUNC, S_IRUSR | S_IWUSR);
        if (error.failed())
            return error;
        syncFolderOf(journal);

        error = overwrite(file, *old, bytes);
        if (error.failed()) {
            // Back to the old content; when even that fails, the journal stays and
            // the next holder of the lock finishes the rewrite.
            const std::optional<QByteArray> now = file.readAll();
            if (!now || (*now != *old && overwrite(file, *now, *old).failed()))
                return error;
        }
        removeJournal(journal);
        return error;
    }

    static void finishBroken(FileHandle &file)
    {
        if (!file.isLocked() || !file.isWritable())
            return;
        const QString journal = RewriteJournal::pathFor(file.path());
        const std::optional<QByteArray> recorded = readWholeFile(journal);
        if (!recorded)
            return;
        const std::optional<RewriteJournal::Entry> entry = RewriteJournal::parse(*recorded);
        const std::optional<QByteArray> now = file.readAll();
        if (!now)
            return;
        // An incomplete journal was broken off before the file was touched; one that
        // does not fit the file was overtaken by a later write of somebody else.
        if (entry && *now != entry->newContent && RewriteJournal::isBrokenOffRewrite(*now, *entry)
            && overwrite(file, *now, entry->newContent).failed())
            return;
        removeJournal(journal);
    }

    static FileWriteError writeNew(const QString &path, const QByteArray &bytes, const FileHandle *like)
    {
        mode_t mode = 0666;
        struct stat info { };
        if (like && like->isOpen() && ::fstat(like->m_fd, &info) == 0)
            mode = info.st_mode & 07777;
        FileWriteError error = writeWholeFile(path, bytes, O_EXCL, mode);
        if (!error.failed())
            syncFolderOf(path);
        return error;
    }
};

FileWriteError rewriteInPlace(FileHandle &file, const QByteArray &bytes)
{
    return FileRewriter::rewrite(file, bytes);
}

void finishBrokenRewrite(FileHandle &file)
{
    FileRewriter::finishBroken(file);
}

FileWriteError writeNewFile(const QString &physicalPath, const QByteArray &bytes, const FileHandle *like)
{
    return FileRewriter::writeNew(physicalPath, bytes, like);
}

QString FileWriteError::reason() const
{
    return text.isEmpty() ? errorText(number) : text;
}
