// Files on disk and the read lock: the POSIX side of the library. Everything that
// talks to the platform's file calls sits here and in PosixRewrite.cpp, so a port
// touches these files alone.
//
// The read lock is flock(2), not fcntl(2): an flock lock belongs to the open file
// description, so it conflicts with a second open() in the same process, is not
// dropped when another descriptor of the same file is closed, and is the lock the
// flock(1) command takes.
#include "core/FileHandle.h"
#include "core/FileOperations.h"

#include "core/PosixCalls.h"
#include "core/RewriteJournal.h"
#include "core/SharedTexts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PosixCalls;

namespace {

bool statPath(const QString &path, struct stat &info)
{
    const QByteArray native = nativePath(path);
    return !native.isEmpty() && ::stat(native.constData(), &info) == 0;
}

// Why a file that is a symbolic link, or has a second name (a hard link), is not
// opened where links are refused.
QString linkRefusedReason(bool secondName)
{
    return (secondName ? QStringLiteral("it has a second name (a hard link)")
                       : QStringLiteral("it is a symbolic link"))
           + QStringLiteral(", and nothing is written through a link");
}

// Errors of an open for writing after which the file may still be read.
bool onlyReadingAllowed(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

// Takes the lock, waiting up to `waitMs` for another holder to let go.
bool takeLock(int fd, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (noEintr([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0)
            return true;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
}

// Asks whether the journal of a rewrite could be created in the file's folder: the
// system's own check of the right to create files there (permissions, a
// read-only file system, an immutable folder), so that opening a file writes
// nothing. Nothing when it could.
std::optional<FileFinding> journalCannotBeMade(const QString &path)
{
    const QByteArray folder = nativePath(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return std::nullopt;
    FileFinding found;
    found.kind = FileFinding::Kind::FolderNotWritable;
    found.file = path;
    found.path = QFileInfo(path).absolutePath();
    found.reason = errorText(errno);
    return found;
}

}   // namespace

// ---- The handle ----------------------------------------------------------------

FileHandle::~FileHandle()
{
    close();
}

FileHandle::FileHandle(FileHandle &&other) noexcept
    : m_fd(other.m_fd),
      m_locked(other.m_locked),
      m_writable(other.m_writable),
      m_journalLeft(other.m_journalLeft),
      m_path(std::move(other.m_path))
{
    other.m_fd = -1;
    other.m_locked = false;
    other.m_writable = false;
    other.m_journalLeft = false;
}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_locked = other.m_locked;
        m_writable = other.m_writable;
        m_journalLeft = other.m_journalLeft;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_locked = false;
        other.m_writable = false;
        other.m_journalLeft = false;
    }
    return *this;
}

void FileHandle::close()
{
    if (m_fd >= 0) {
        // Closing the last descriptor of the open file description releases the lock.
        ::close(m_fd);
        m_fd = -1;
    }
    m_locked = false;
    m_writable = false;
    m_journalLeft = false;
}

bool FileHandle::isAtItsPath() const
{
    struct stat held {
    }, named{};
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && held.st_nlink > 0 && statPath(m_path, named)
           && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<QByteArray> FileHandle::readAll() const
{
    if (m_fd < 0)
        return std::nullopt;
    // pread from offset 0 leaves the file position alone, so every call reads the
    // whole content again. The content is read straight into one buffer of the
    // file's size (a large file is never held twice while it is read); a file that
    // grows meanwhile, or has no size (a pipe), enlarges it as it goes, never
    // beyond the bound on what is read whole (EFBIG).
    constexpr qsizetype Bound = qsizetype(RewriteJournal::MaxContentBytes);
    struct stat st { };
    const qsizetype expected = ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) ? qsizetype(st.st_size) : 0;
    // One byte more than the size, so that the end is seen without growing.
    QByteArray content(expected > 0 ? std::min(expected, Bound) + 1 : 65536, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size > Bound) {
            errno = EFBIG;
            return std::nullopt;
        }
        if (size == content.size())
            content.resize(std::min(content.size() * 2, Bound + 1));
        const ssize_t got = noEintr(
            [&] { return ::pread(m_fd, content.data() + size, size_t(content.size() - size), off_t(size)); });
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        size += got;
    }
    content.truncate(size);
    return content;
}

// ---- Opening --------------------------------------------------------------------

struct FileOpener {
    enum class Mode {
        Read,   // reading only, no lock
        Lock,   // an existing file, locked when it can be written
        Update,   // as Lock, created when missing, the lock waited for
    };

    static FileOpenResult open(const QString &path, Mode mode, int waitMs = 0, bool refuseLinks = false)
    {
        FileOpenResult result;
        const QByteArray native = nativePath(path);
        if (native.isEmpty()) {
            result.error = errorText(ENOENT);
            return result;
        }
        // Non-blocking, so that a pipe standing where the file should be does not
        // hang the open; it is refused below like any other file that is no file.
        const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (refuseLinks ? O_NOFOLLOW : 0);
        const auto openAs = [&](int more) {
            return noEintr([&] { return ::open(native.constData(), flags | more, 0666); });
        };
        int fd = -1;
        if (mode == Mode::Update) {
            fd = openAs(O_RDWR | O_CREAT | O_EXCL);
            result.created = fd >= 0;
        }
        if (fd < 0 && mode != Mode::Read)
            fd = openAs(O_RDWR);
        const bool writable = fd >= 0;
        if (fd < 0 && (mode == Mode::Read || onlyReadingAllowed(errno)))
            fd = openAs(O_RDONLY);
        if (fd < 0) {
            result.error = refuseLinks && errno == ELOOP ? linkRefusedReason(false) : errorText(errno);
            return result;
        }
        struct stat info { };
        QString refused;
        if (::fstat(fd, &info) != 0)
            refused = errorText(errno);
        else if (refuseLinks && S_ISREG(info.st_mode) && info.st_nlink > 1)
            refused = linkRefusedReason(true);
        else if (S_ISDIR(info.st_mode))
            refused = errorText(EISDIR);
        else if (!S_ISREG(info.st_mode))
            refused = QStringLiteral("not a regular file");
        else if (info.st_size > RewriteJournal::MaxContentBytes)
            refused = fileTooLargeReason(info.st_size);
        if (!refused.isEmpty()) {
            result.error = refused;
            ::close(fd);
            return result;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result.handle.m_fd = fd;
        result.handle.m_path = path;
        result.handle.m_writable = writable;
        // A lock held elsewhere (or a file system without locks) still grants reading.
        result.handle.m_locked = writable && takeLock(fd, waitMs);
        if (result.handle.m_locked) {
            result.findings = finishBrokenRewrite(result.handle);
            // A file to be changed needs a folder in which its journal can be
            // made: found now, and said with the folder's name, rather than at
            // every save.
            if (!keptReadOnly(result.findings)) {
                if (std::optional<FileFinding> folder = journalCannotBeMade(path))
                    result.findings.push_back(*folder);
            }
            if (keptReadOnly(result.findings)) {
                ::flock(fd, LOCK_UN);
                result.handle.m_locked = false;
            }
        }
        result.readOnly = !result.handle.m_locked;
        return result;
    }

    static bool keptReadOnly(const FileFindings &findings)
    {
        return std::any_of(findings.begin(), findings.end(),
                           [](const FileFinding &found) { return found.keepsReadOnly(); });
    }
};

QString FileOpenResult::readOnlyReason() const
{
    for (const FileFinding &found : findings) {
        if (found.keepsReadOnly())
            return fileFindingReason(found);
    }
    return handle.isWritable() ? QStringLiteral("another program holds it") : errorText(EACCES);
}

FileFindings FileOpenResult::findingsToTell() const
{
    FileFindings told;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(told),
                 [](const FileFinding &found) { return !found.keepsReadOnly(); });
    return told;
}

bool FileOpenResult::lockHeldElsewhere() const
{
    return handle.isOpen() && handle.isWritable() && !handle.isLocked()
           && !FileOpener::keptReadOnly(findings);
}

FileOpenResult TAVfileOpenReadLock(const QString &physicalPath, bool withoutLock, int waitMs)
{
    return FileOpener::open(physicalPath, withoutLock ? FileOpener::Mode::Read : FileOpener::Mode::Lock,
                            waitMs);
}

FileOpenResult TAVfileOpenReadOnly(const QString &physicalPath)
{
    return FileOpener::open(physicalPath, FileOpener::Mode::Read);
}

FileOpenResult openForUpdate(const QString &physicalPath, int waitMs, bool refuseLinks)
{
    return FileOpener::open(physicalPath, FileOpener::Mode::Update, waitMs, refuseLinks);
}

std::unique_ptr<QFile> openRawFile(const QString &physicalPath, FileAccess access, FileError &error,
                                   const QFile *permissionsLike)
{
    error = {};
    const QByteArray native = nativePath(physicalPath);
    if (native.isEmpty()) {
        error.number = ENOENT;
        return nullptr;
    }
    // The permissions a new file gets: those of the file it is made like, or
    // read and write for all; the umask takes its part from them.
    mode_t permissions = 0666;
    struct stat like { };
    if (permissionsLike && ::fstat(permissionsLike->handle(), &like) == 0)
        permissions = like.st_mode & 0777;
    // Opened without waiting, so that a pipe or a device at the name can not hold
    // the window until a writer or reader appears; only a regular file is kept. A
    // file to be replaced is opened without following a link and emptied only
    // once it is known to be a file of one name, so that nothing elsewhere (what
    // a link planted at the name leads to, another name of the same file) is
    // ever emptied or written.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Update: flags |= O_RDWR; break;
    case FileAccess::Replace: flags |= O_RDWR | O_CREAT | O_NOFOLLOW; break;
    }
    const int fd = noEintr([&] { return ::open(native.constData(), flags, permissions); });
    if (fd < 0) {
        error.number = errno;
        return nullptr;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error.number = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        return nullptr;
    }
    if (access == FileAccess::Replace) {
        int refused = info.st_nlink > 1 ? EMLINK : 0;
        if (!refused && info.st_size > 0 && noEintr([&] { return ::ftruncate(fd, 0); }) != 0)
            refused = errno;
        // An existing file keeps no permission that the file it is made like lacks.
        const mode_t narrowed = info.st_mode & permissions;
        if (!refused && permissionsLike && narrowed != (info.st_mode & 07777) && ::fchmod(fd, narrowed) != 0)
            refused = errno;
        if (refused) {
            ::close(fd);
            error.number = refused;
            return nullptr;
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(physicalPath);
    const auto mode = access == FileAccess::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error.number = EIO;
        return nullptr;
    }
    return file;
}

FileError deleteFile(const QString &physicalPath)
{
    FileError error;
    const QByteArray native = nativePath(physicalPath);
    if (native.isEmpty())
        error.number = ENOENT;
    else if (::unlink(native.constData()) != 0)
        error.number = errno;
    return error;
}

bool FileError::writeProtected() const
{
    switch (number) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return true;
    default: return false;
    }
}

QString FileError::text() const
{
    return errorText(number);
}

// ---- Facts about files ------------------------------------------------------------

bool FileExists(const QString &physicalPath)
{
    struct stat info { };
    return statPath(physicalPath, info) && !S_ISDIR(info.st_mode);
}

bool isRegularFile(const QString &physicalPath)
{
    struct stat info { };
    return statPath(physicalPath, info) && S_ISREG(info.st_mode);
}

bool isSymbolicLink(const QString &physicalPath)
{
    struct stat info { };
    const QByteArray native = nativePath(physicalPath);
    return !native.isEmpty() && ::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

FileError writeRawBytes(QFile &file, const QByteArray &bytes)
{
    return FileError{writeAllBytes(file.handle(), bytes)};
}

bool isSameFile(const QString &first, const QString &second)
{
    struct stat a {
    }, b{};
    return statPath(first, a) && statPath(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<qint64> fileTime(const QString &physicalPath)
{
    struct stat info { };
    if (!statPath(physicalPath, info))
        return std::nullopt;
    return qint64(info.st_mtime);
}

bool setFileTime(const QString &physicalPath, qint64 time)
{
    const QByteArray native = nativePath(physicalPath);
    if (native.isEmpty())
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;   // the access time stays
    times[1].tv_sec = time_t(time);
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}
