// Files on disk and the read lock: the POSIX side of the library. Everything that
// talks to the platform's file calls sits here, so a port touches this file alone.
//
// The read lock is flock(2), not fcntl(2): an flock lock belongs to the open file
// description, so it conflicts with a second open() in the same process, is not
// dropped when another descriptor of the same file is closed, and is the lock the
// flock(1) command takes.
#include "FileHandle.h"
#include "FileOperations.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Retries a system call that a signal interrupted.
template <typename Call> auto noEintr(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

bool statPath(const QString &path, struct stat &info)
{
    const QByteArray native = nativePath(path);
    return !native.isEmpty() && ::stat(native.constData(), &info) == 0;
}

}   // namespace

// ---- The handle ----------------------------------------------------------------

TAVfileHandle::~TAVfileHandle()
{
    close();
}

TAVfileHandle::TAVfileHandle(TAVfileHandle &&other) noexcept
    : m_fd(other.m_fd), m_locked(other.m_locked), m_path(std::move(other.m_path))
{
    other.m_fd = -1;
    other.m_locked = false;
}

TAVfileHandle &TAVfileHandle::operator=(TAVfileHandle &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_locked = other.m_locked;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_locked = false;
    }
    return *this;
}

void TAVfileHandle::close()
{
    if (m_fd >= 0) {
        // Closing the last descriptor of the open file description releases the lock.
        ::close(m_fd);
        m_fd = -1;
    }
    m_locked = false;
}

std::optional<QByteArray> TAVfileHandle::readAll() const
{
    if (m_fd < 0)
        return std::nullopt;
    // pread from offset 0 leaves the file position alone, so every call reads the
    // whole content again.
    QByteArray content;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = noEintr([&] { return ::pread(m_fd, buffer, sizeof buffer, offset); });
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(buffer, got);
        offset += got;
    }
}

// ---- Opening --------------------------------------------------------------------

struct TAVfileOpener {
    static TAVfileOpenResult open(const QString &path, bool lock)
    {
        TAVfileOpenResult result;
        const QByteArray native = nativePath(path);
        if (native.isEmpty()) {
            result.error = errorText(ENOENT);
            return result;
        }
        const int fd = noEintr([&] { return ::open(native.constData(), O_RDONLY | O_CLOEXEC); });
        if (fd < 0) {
            result.error = errorText(errno);
            return result;
        }
        struct stat info { };
        const int failure = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
        if (failure != 0) {
            result.error = errorText(failure);
            ::close(fd);
            return result;
        }
        result.handle.m_fd = fd;
        result.handle.m_path = path;
        // A lock held elsewhere (or a file system without locks) still grants reading.
        result.handle.m_locked = lock && noEintr([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
        result.readOnly = !result.handle.m_locked;
        return result;
    }
};

TAVfileOpenResult TAVfileOpenReadLock(const QString &physicalPath, bool withoutLock)
{
    return TAVfileOpener::open(physicalPath, !withoutLock);
}

TAVfileOpenResult TAVfileOpenReadOnly(const QString &physicalPath)
{
    return TAVfileOpener::open(physicalPath, false);
}

std::unique_ptr<QFile> TAVfileOpenRaw(const QString &physicalPath, TAVfileAccess access, TAVfileError &error)
{
    error = {};
    const QByteArray native = nativePath(physicalPath);
    if (native.isEmpty()) {
        error.number = ENOENT;
        return nullptr;
    }
    int flags = O_CLOEXEC;
    switch (access) {
    case TAVfileAccess::Read: flags |= O_RDONLY; break;
    case TAVfileAccess::Update: flags |= O_RDWR; break;
    case TAVfileAccess::Replace: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    const int fd = noEintr([&] { return ::open(native.constData(), flags, 0666); });
    if (fd < 0) {
        error.number = errno;
        return nullptr;
    }
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error.number = EISDIR;
        return nullptr;
    }
    auto file = std::make_unique<QFile>(physicalPath);
    const auto mode = access == TAVfileAccess::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error.number = EIO;
        return nullptr;
    }
    return file;
}

TAVfileError TAVfileDelete(const QString &physicalPath)
{
    TAVfileError error;
    const QByteArray native = nativePath(physicalPath);
    if (native.isEmpty())
        error.number = ENOENT;
    else if (::unlink(native.constData()) != 0)
        error.number = errno;
    return error;
}

bool TAVfileError::writeProtected() const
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

QString TAVfileError::text() const
{
    return errorText(number);
}

// ---- Facts about files ------------------------------------------------------------

bool TAVfileFileExists(const QString &physicalPath)
{
    struct stat info { };
    return statPath(physicalPath, info) && !S_ISDIR(info.st_mode);
}

bool TAVfileSameFile(const QString &first, const QString &second)
{
    struct stat a {
    }, b{};
    return statPath(first, a) && statPath(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<qint64> TAVfileGetFileTime(const QString &physicalPath)
{
    struct stat info { };
    if (!statPath(physicalPath, info))
        return std::nullopt;
    return qint64(info.st_mtime);
}

bool TAVfileSetFileTime(const QString &physicalPath, qint64 time)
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
